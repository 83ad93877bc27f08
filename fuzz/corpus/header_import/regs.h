/* A made-up peripheral header in the CMSIS style: _Pos/_Msk pairs, short
   aliases, plain shifted bits, and lines an import must pass over or name. */
#ifndef DEMO_REGS_H
#define DEMO_REGS_H

#define UARTX_BASE            (0x40001000UL)          /* not a bit: named as not mapped */

/* UARTX_CR */
#define UARTX_CR_EN_Pos       (0U)
#define UARTX_CR_EN_Msk       (0x1UL << UARTX_CR_EN_Pos)   /*!< enable */
#define UARTX_CR_EN           UARTX_CR_EN_Msk
#define UARTX_CR_TE_Pos       3U
#define UARTX_CR_TE_Msk       (1UL << UARTX_CR_TE_Pos)
#define UARTX_CR_PAR_Pos      (8U)
#define UARTX_CR_PAR_Msk      (0x3UL << UARTX_CR_PAR_Pos)  // two bits
#define UARTX_CR_BAUD_Pos     (28U)
#define UARTX_CR_BAUD_Msk     \
        (0xFUL << UARTX_CR_BAUD_Pos)

/* UARTX_SR, written as plain bits */
#define UARTX_SR_RXNE         (1u << 5)
#define UARTX_SR_TXE          (1U<<7)

#define UARTX_CR_BAD_Pos      (2U)
#define UARTX_CR_BAD_Msk      (0x5UL << UARTX_CR_BAD_Pos)  /* not one run of bits */
#define LONELY_Pos            (4U)
#define UARTX_RX(n)           ((n) << 1)

#endif
