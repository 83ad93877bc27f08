/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Register layout of a made-up XDMA engine with 64-bit registers, in the
 * style of a Linux driver's private header: offsets as plain defines,
 * fields with BIT_ULL() and Gup peripheral header in the CMSIS style: _Pos/_Msk pairs, short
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
#define UARTX_CR_PAR_Pos      (8#)
#define UARTX_CR_PAR_Msk      (0x3UL << UARTX_CR_PAR_Pos)  // two bits
#define UARTX_CR_BAUD_Pos     (28U)
#define UARTX_CR_BAUD_Msk     \
        (0xFUL << UARTX_CR_BAUD_Pos)

/* UARTX_SR, written as plain bits */
#define UARTX_SR_RXNE         (1u << 5)
#define UýýýýýýýýýýýýýýýýýýýýýýýýýýýýýARTX_SR_TXE          (1U<<7)

#define UARTX_CR_BAD_Pos      (2U)
#define UARTX_CR_BAD_Msk  ENMASK_ULL() from <linux/bits.h>, which is
 * not given here. Written for Tessarin's tests; XDMA does not exist.
 */
#ifndef __XDMA64_REGS_H
#define __XDMA64_REGS_H

#include <linux/bits.h>
#include <linux/types.h>

#define XDMA_DESC			0x000
#define  XDMA_DESC_LEN			GENMASK_ULL(15, 0)
#define  XDMA_DESC_IRQ			BIT_ULL(16)
#define  XDMA_DESC_ADDR_HI		GENMASK_ULL(47, 32)
#define  XDMA_DESC_TYPE			GENMASK_ULL(59, 56)
#define   XDMA_DESC_TYPE_M2M		0x0
#define   XDMA_DESC_TYPE_M2D		0x1
#define   XDMA_DESC_TYPE_D2M		0x2
#define  XDMA_DESC_OWN			BIT_ULL(63)

#define XDMA_CAP			0x008
#define  XDMA_CAP_CHANNELS		(0x1FULL << 0)
#define  XDMA_CAP_ADDR_WIDTH		(UINT64_C(0x7F) << 41)
#define  XDMA_CAP_SG			(1ULL << 47)

#define XDMA_TSTAMP			0x010
#define  XDMA_TSTAMP_TICKS		GENMASK_ULL(63, 0)

#define XDMA_ISR			0x018
#define  XDMA_ISR_DONE		BIT(0)
#define  XDMA_ISR_ERR		BIT(1)

#define XDMA_QBASE			0x020
#define  XDMA_QBASE_ADDR		GENMASK_ULL(51, 12)
#define  XDMA_QBASE_SIZE		(_AC(0xF, ULL) << 0)

/* A shift past the type's width, which C leaves undefined. */
#define  XDMA_QBASE_BAD		(1ULL << 64)

#define XDMA_MAX_CHANNELS		32

#endif /* __XDMA64_REGS_H */
