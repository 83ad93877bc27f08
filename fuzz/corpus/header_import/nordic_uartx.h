/* A made-up bitfield header in the style of Nordic's: one comment block per
   register, NAME_Pos / NAME_Msk for each field and the field's values as
   plain numbers beside them. Written for Tessarin's tests; UARTX does not
   exist. */
#ifndef UARTX_BITS_H
#define UARTX_BITS_H

/* Peripheral: UARTX */
/* Description: Made-up asynchronous receiver and transmitter */

/* Register: UARTX_TASKS_STARTRX */
/* Description: Start the receiver */

/* Bit 0 : Start the receiver */
#define UARTX_TASKS_STARTRX_TASKS_STARTRX_Pos (0UL) /*!< Position of TASKS_STARTRX field. */
#define UARTX_TASKS_STARTRX_TASKS_STARTRX_Msk (0x1UL << UARTX_TASKS_STARTRX_TASKS_STARTRX_Pos) /*!< Bit mask of TASKS_STARTRX field. */
#define UARTX_TASKS_STARTRX_TASKS_STARTRX_Trigger (1UL) /*!< Trigger task */

/* Register: UARTX_CONFIG */
/* Description: Configuration of parity, flow control and stop bits */

/* Bit 4 : Stop bits */
#define UARTX_CONFIG_STOP_Pos (4UL) /*!< Position of STOP field. */
#define UARTX_CONFIG_STOP_Msk (0x1UL << UARTX_CONFIG_STOP_Pos) /*!< Bit mask of STOP field. */
#define UARTX_CONFIG_STOP_One (0UL) /*!< One stop bit */
#define UARTX_CONFIG_STOP_Two (1UL) /*!< Two stop bits */

/* Bits 3..1 : Parity */
#define UARTX_CONFIG_PARITY_Pos (1UL) /*!< Position of PARITY field. */
#define UARTX_CONFIG_PARITY_Msk (0x7UL << UARTX_CONFIG_PARITY_Pos) /*!< Bit mask of PARITY field. */
#define UARTX_CONFIG_PARITY_Excluded (0x0UL) /*!< Exclude parity bit */
#define UARTX_CONFIG_PARITY_Included (0x7UL) /*!< Include even parity bit */

/* Bit 0 : Hardware flow control */
#define UARTX_CONFIG_HWFC_Pos (0UL) /*!< Position of HWFC field. */
#define UARTX_CONFIG_HWFC_Msk (0x1UL << UARTX_CONFIG_HWFC_Pos) /*!< Bit mask of HWFC field. */
#define UARTX_CONFIG_HWFC_Disabled (0UL) /*!< Disabled */
#define UARTX_CONFIG_HWFC_Enabled (1UL) /*!< Enabled */

/* Register: UARTX_BAUDRATE */
/* Description: Baud rate */

/* Bits 31..0 : Baud rate */
#define UARTX_BAUDRATE_BAUDRATE_Pos (0UL) /*!< Position of BAUDRATE field. */
#define UARTX_BAUDRATE_BAUDRATE_Msk (0xFFFFFFFFUL << UARTX_BAUDRATE_BAUDRATE_Pos) /*!< Bit mask of BAUDRATE field. */
#define UARTX_BAUDRATE_BAUDRATE_Baud9600 (0x00275000UL) /*!< 9600 baud */
#define UARTX_BAUDRATE_BAUDRATE_Baud115200 (0x01D7E000UL) /*!< 115200 baud */

/* Register: UARTX_PSEL_TXD */
/* Description: Pin select for TXD */

/* Bit 31 : Connection */
#define UARTX_PSEL_TXD_CONNECT_Pos (31UL) /*!< Position of CONNECT field. */
#define UARTX_PSEL_TXD_CONNECT_Msk (0x1UL << UARTX_PSEL_TXD_CONNECT_Pos) /*!< Bit mask of CONNECT field. */
#define UARTX_PSEL_TXD_CONNECT_Disconnected (1UL) /*!< Disconnect */
#define UARTX_PSEL_TXD_CONNECT_Connected (0UL) /*!< Connect */

/* Bits 4..0 : Pin number */
#define UARTX_PSEL_TXD_PIN_Pos (0UL) /*!< Position of PIN field. */
#define UARTX_PSEL_TXD_PIN_Msk (0x1FUL << UARTX_PSEL_TXD_PIN_Pos) /*!< Bit mask of PIN field. */

#endif /* UARTX_BITS_H */
