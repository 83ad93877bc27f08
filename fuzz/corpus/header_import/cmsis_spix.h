/* A made-up device header in the CMSIS style: register structures with
   their instances, then NAME_Pos / NAME_Msk / NAME macros for each field.
   Written for Tessarin's tests; the peripherals SPIX and DBGX do not exist. */
#ifndef SPIX_DEVICE_H
#define SPIX_DEVICE_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdint.h>

#define __I   volatile const
#define __IO  volatile

typedef struct
{
  __IO uint32_t CTRL;         /*!< SPIX control register,           Address offset: 0x00 */
  __IO uint32_t CLK_CFG;      /*!< SPIX clock configuration register, Address offset: 0x04 */
  __I  uint32_t STAT;         /*!< SPIX status register,            Address offset: 0x08 */
       uint32_t RESERVED0;    /*!< Reserved,                        Address offset: 0x0C */
  __IO uint8_t  TX_DATA;      /*!< SPIX transmit data register,     Address offset: 0x10 */
} SPIX_TypeDef;

typedef struct
{
  __IO uint32_t IDCODE;       /*!< Device identifier */
  __IO uint32_t APB1FZ;       /*!< Freeze of the APB1 peripherals in debug */
} DBGX_TypeDef;

#define PERIPH_BASE           0x40000000UL
#define APB1PERIPH_BASE       PERIPH_BASE
#define SPIX1_BASE            (APB1PERIPH_BASE + 0x3800UL)
#define SPIX2_BASE            (APB1PERIPH_BASE + 0x3C00UL)
#define DBGX_BASE             0xE0042000UL

#define SPIX1                 ((SPIX_TypeDef *) SPIX1_BASE)
#define SPIX2                 ((SPIX_TypeDef *) SPIX2_BASE)
#define DBGX                  ((DBGX_TypeDef *) DBGX_BASE)

#define __SPIX_REV            0x0002U     /*!< not a register: named in a note */

/******************  Bit definition for SPIX_CTRL register  ******************/
#define SPIX_CTRL_EN_Pos             (0U)
#define SPIX_CTRL_EN_Msk             (0x1UL << SPIX_CTRL_EN_Pos)      /*!< 0x00000001 */
#define SPIX_CTRL_EN                 SPIX_CTRL_EN_Msk                 /*!< Peripheral enable */
#define SPIX_CTRL_BAUD_DIV_Pos       (3U)
#define SPIX_CTRL_BAUD_DIV_Msk       (0x7UL << SPIX_CTRL_BAUD_DIV_Pos) /*!< 0x00000038 */
#define SPIX_CTRL_BAUD_DIV           SPIX_CTRL_BAUD_DIV_Msk           /*!< Baud rate divider */
#define SPIX_CTRL_BAUD_DIV_0         (0x1UL << SPIX_CTRL_BAUD_DIV_Pos) /*!< 0x00000008 */
#define SPIX_CTRL_BAUD_DIV_1         (0x2UL << SPIX_CTRL_BAUD_DIV_Pos) /*!< 0x00000010 */
#define SPIX_CTRL_BAUD_DIV_2         (0x4UL << SPIX_CTRL_BAUD_DIV_Pos) /*!< 0x00000020 */
#define SPIX_CTRL_FRAME_FMT_Pos      (8U)
#define SPIX_CTRL_FRAME_FMT_Msk      (0x3UL << SPIX_CTRL_FRAME_FMT_Pos) /*!< 0x00000300 */
#define SPIX_CTRL_FRAME_FMT          SPIX_CTRL_FRAME_FMT_Msk          /*!< Frame format */
#define SPIX_CTRL_FRAME_FMT_MOTOROLA 0x00000000U                      /*!< Motorola frames */
#define SPIX_CTRL_FRAME_FMT_TI       0x00000100U                      /*!< TI frames */
#define SPIX_CTRL_FRAME_FMT_NATSEMI  0x00000200U                      /*!< National frames */
#define SPIX_CTRL_LSB_FIRST_Pos      (15U)
#define SPIX_CTRL_LSB_FIRST_Msk      (0x1UL << SPIX_CTRL_LSB_FIRST_Pos) /*!< 0x00008000 */
#define SPIX_CTRL_LSB_FIRST          SPIX_CTRL_LSB_FIRST_Msk          /*!< Least significant bit first */

/* Kept from an older release of this header */
#define SPIX_CTRL_LSBFIRST           SPIX_CTRL_LSB_FIRST

/******************  Bit definition for SPIX_CLK_CFG register  ***************/
#define SPIX_CLK_CFG_DIV_LOW_Pos     (0U)
#define SPIX_CLK_CFG_DIV_LOW_Msk     (0xFFUL << SPIX_CLK_CFG_DIV_LOW_Pos)
#define SPIX_CLK_CFG_DIV_LOW         SPIX_CLK_CFG_DIV_LOW_Msk         /*!< Clock low time */
#define SPIX_CLK_CFG_DIV_HIGH_Pos    (8U)
#define SPIX_CLK_CFG_DIV_HIGH_Msk    (0xFFUL << SPIX_CLK_CFG_DIV_HIGH_Pos)
#define SPIX_CLK_CFG_DIV_HIGH        SPIX_CLK_CFG_DIV_HIGH_Msk        /*!< Clock high time */
#define SPIX_CLK_CFG_SRC_SEL_Pos     (30U)
#define SPIX_CLK_CFG_SRC_SEL_Msk     (0x3UL << SPIX_CLK_CFG_SRC_SEL_Pos)
#define SPIX_CLK_CFG_SRC_SEL         SPIX_CLK_CFG_SRC_SEL_Msk         /*!< Clock source */
#define SPIX_CLK_CFG_SRC_SEL_0       (0x1UL << SPIX_CLK_CFG_SRC_SEL_Pos)
#define SPIX_CLK_CFG_SRC_SEL_1       (0x2UL << SPIX_CLK_CFG_SRC_SEL_Pos)

/******************  Bit definition for SPIX_STAT register  ******************/
#define SPIX_STAT_BUSY_Pos           (0U)
#define SPIX_STAT_BUSY_Msk           0x00000001UL
#define SPIX_STAT_BUSY               SPIX_STAT_BUSY_Msk               /*!< Busy */
#define SPIX_STAT_TX_EMPTY_Pos       (1U)
#define SPIX_STAT_TX_EMPTY_Msk       0x00000002UL
#define SPIX_STAT_TX_EMPTY           SPIX_STAT_TX_EMPTY_Msk           /*!< Transmit buffer empty */
#define SPIX_STAT_RX_FULL_Pos        (7U)
#define SPIX_STAT_RX_FULL_Msk        0x00000080UL
#define SPIX_STAT_RX_FULL            SPIX_STAT_RX_FULL_Msk            /*!< Receive buffer full */

/******************  Bit definition for SPIX_TX_DATA register  ***************/
#define SPIX_TX_DATA_BYTE_Pos        (0U)
#define SPIX_TX_DATA_BYTE_Msk        (0xFFUL << SPIX_TX_DATA_BYTE_Pos)
#define SPIX_TX_DATA_BYTE            SPIX_TX_DATA_BYTE_Msk            /*!< Byte to send */

/* The structure says APB1FZ; the macros spell it APB1_FZ. */
#define DBGX_APB1_FZ_DBG_TIM2_STOP_Pos         (0U)
#define DBGX_APB1_FZ_DBG_TIM2_STOP_Msk         (0x1UL << DBGX_APB1_FZ_DBG_TIM2_STOP_Pos)
#define DBGX_APB1_FZ_DBG_TIM2_STOP             DBGX_APB1_FZ_DBG_TIM2_STOP_Msk
#define DBGX_APB1_FZ_DBG_WWDG_STOP_Pos         (11U)
#define DBGX_APB1_FZ_DBG_WWDG_STOP_Msk         (0x1UL << DBGX_APB1_FZ_DBG_WWDG_STOP_Pos)
#define DBGX_APB1_FZ_DBG_WWDG_STOP             DBGX_APB1_FZ_DBG_WWDG_STOP_Msk
#define DBGX_APB1_FZ_DBG_I2C1_SMBUS_TIMEOUT_Pos (21U)
#define DBGX_APB1_FZ_DBG_I2C1_SMBUS_TIMEOUT_Msk (0x1UL << DBGX_APB1_FZ_DBG_I2C1_SMBUS_TIMEOUT_Pos)
#define DBGX_APB1_FZ_DBG_I2C1_SMBUS_TIMEOUT    DBGX_APB1_FZ_DBG_I2C1_SMBUS_TIMEOUT_Msk

#define IS_SPIX_ALL_INSTANCE(INSTANCE) (((INSTANCE) == SPIX1) || ((INSTANCE) == SPIX2))

#ifdef __cplusplus
}
#endif

#endif /* SPIX_DEVICE_H */
