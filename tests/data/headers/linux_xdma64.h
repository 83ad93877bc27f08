/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Register layout of a made-up XDMA engine with 64-bit registers, in the
 * style of a Linux driver's private header: offsets as plain #defines,
 * fields with BIT_ULL() and GENMASK_ULL() from <linux/bits.h>, which is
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
#define  XDMA_CAP_ADDR_WIDTH		(UINT64_C(0x7F) << 40)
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
