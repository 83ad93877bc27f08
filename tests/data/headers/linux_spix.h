/* SPDX-License-Identifier: GPL-2.0 */
/*
 * Register layout of a made-up SPIX controller in the style of a Linux
 * driver's private header: offsets as plain #defines, fields with BIT()
 * and GENMASK() from <linux/bits.h>, values to FIELD_PREP() in.
 * Written for Tessarin's tests; SPIX does not exist.
 */
#ifndef __SPIX_REGS_H
#define __SPIX_REGS_H

#include <linux/bits.h>
#include <linux/bitfield.h>

#define SPIX_CTRL			0x00
#define  SPIX_CTRL_EN			BIT(0)
#define  SPIX_CTRL_MODE			GENMASK(3, 2)
#define   SPIX_CTRL_MODE_MASTER		0x1
#define   SPIX_CTRL_MODE_SLAVE		0x2
#define  SPIX_CTRL_CPOL			BIT(4)
#define  SPIX_CTRL_CPHA			BIT(5)
#define  SPIX_CTRL_SOFT_RESET		BIT(31)

#define SPIX_STATUS			0x04
#define  SPIX_STATUS_BUSY		BIT(0)
#define  SPIX_STATUS_RX_LEVEL		GENMASK(12, 8)
#define  SPIX_STATUS_TX_LEVEL		GENMASK(20, \
						16)

#define SPIX_CLKDIV			0x08
#define  SPIX_CLKDIV_DIV		GENMASK(15, 0)

#define SPIX_FIFO_DEPTH			32
#define SPIX_TIMEOUT_MS			1000

#endif /* __SPIX_REGS_H */
