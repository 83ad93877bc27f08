/*!
    \file    gd32_usartx.h
    \brief   definitions for a made-up USARTX in the style of the GD32
             firmware library: registers through REG32() on a base,
             fields through BIT() and BITS() from the device header.
    Written for Tessarin's tests; USARTX does not exist.
*/
#ifndef GD32_USARTX_H
#define GD32_USARTX_H

#include "common/gd32x_defs.h"

/* USARTx(x=0,1) definitions */
#define USARTX0                       (APB2_BUS_BASE + 0x00003800U)

/* registers definitions */
#define USART_STAT(usartx)            REG32((usartx) + 0x00000000U)      /*!< USART status register */
#define USART_DATA(usartx)            REG32((usartx) + 0x00000004U)      /*!< USART data register */
#define USART_BAUD(usartx)            REG32((usartx) + 0x00000008U)      /*!< USART baud rate register */
#define USART_CTL0(usartx)            REG32((usartx) + 0x0000000CU)      /*!< USART control register 0 */

/* bits definitions */
/* USARTx_STAT */
#define USART_STAT_PERR               BIT(0)                            /*!< parity error flag */
#define USART_STAT_FERR               BIT(1)                            /*!< frame error flag */
#define USART_STAT_TC                 BIT(6)                            /*!< transmission complete */
#define USART_STAT_TBE                BIT(7)                            /*!< transmit data buffer empty */

/* USARTx_DATA */
#define USART_DATA_DATA               BITS(0,8)                         /*!< transmit or read data value */

/* USARTx_BAUD */
#define USART_BAUD_FRADIV             BITS(0,3)                         /*!< fraction part of baud-rate divider */
#define USART_BAUD_INTDIV             BITS(4,15)                        /*!< integer part of baud-rate divider */

/* USARTx_CTL0 */
#define USART_CTL0_SBKCMD             BIT(0)                            /*!< send break command */
#define USART_CTL0_REN                BIT(2)                            /*!< receiver enable */
#define USART_CTL0_TEN                BIT(3)                            /*!< transmitter enable */
#define USART_CTL0_PM                 BIT(9)                            /*!< parity mode */
#define USART_CTL0_PCEN               BIT(10)                           /*!< parity check function enable */
#define USART_CTL0_WL                 BIT(12)                           /*!< word length */
#define USART_CTL0_UEN                BIT(13)                           /*!< USART enable */

#endif /* GD32_USARTX_H */
