/* SPDX-License-Identifier: GPL-2.0-only */
/*
 * AArch64 system register fields in the style of the kernel's arm64
 * headers: a _SHIFT, _WIDTH and _MASK per field, masks built with UL()
 * and GENMASK() from <linux/const.h> and <linux/bits.h>, which are not
 * given here, and exception classes as UL() values. The bit positions are
 * the architecture's (the ESR_EL1 and SCTLR_EL1 descriptions of the Arm
 * Architecture Reference Manual for A-profile); the file is written for
 * Tessarin's tests.
 */
#ifndef __ARM64_SYSREGX_H
#define __ARM64_SYSREGX_H

#include <linux/bits.h>
#include <linux/const.h>

/* Where MRS and MSR find them: op0, op1, CRn, CRm, op2. */
#define sys_reg(op0, op1, crn, crm, op2) \
	(((op0) << 19) | ((op1) << 16) | ((crn) << 12) | ((crm) << 8) | ((op2) << 5))

#define SYS_ESR_EL1			sys_reg(3, 0, 5, 2, 0)
#define SYS_SCTLR_EL1			sys_reg(3, 0, 1, 0, 0)

/* Exception syndrome: the class of the exception and what it says. */
#define ESR_ELx_EC_UNKNOWN		UL(0x00)
#define ESR_ELx_EC_WFx			UL(0x01)
#define ESR_ELx_EC_FP_ASIMD		UL(0x07)
#define ESR_ELx_EC_SVC64		UL(0x15)
#define ESR_ELx_EC_SYS64		UL(0x18)
#define ESR_ELx_EC_IABT_LOW		UL(0x20)
#define ESR_ELx_EC_IABT_CUR		UL(0x21)
#define ESR_ELx_EC_PC_ALIGN		UL(0x22)
#define ESR_ELx_EC_DABT_LOW		UL(0x24)
#define ESR_ELx_EC_DABT_CUR		UL(0x25)
#define ESR_ELx_EC_SP_ALIGN		UL(0x26)
#define ESR_ELx_EC_SERROR		UL(0x2F)
#define ESR_ELx_EC_BRK64		UL(0x3C)

#define ESR_ELx_EC_SHIFT		(26)
#define ESR_ELx_EC_WIDTH		(6)
#define ESR_ELx_EC_MASK			(UL(0x3F) << ESR_ELx_EC_SHIFT)
#define ESR_ELx_EC(esr)			(((esr) & ESR_ELx_EC_MASK) >> ESR_ELx_EC_SHIFT)

#define ESR_ELx_IL_SHIFT		(25)
#define ESR_ELx_IL			(UL(1) << ESR_ELx_IL_SHIFT)
#define ESR_ELx_ISS_MASK		(GENMASK(24, 0))
#define ESR_ELx_ISS(esr)		((esr) & ESR_ELx_ISS_MASK)
#define ESR_ELx_ISS2_SHIFT		(32)
#define ESR_ELx_ISS2_MASK		(GENMASK_ULL(55, 32))
#define ESR_ELx_ISS2(esr)		(((esr) & ESR_ELx_ISS2_MASK) >> ESR_ELx_ISS2_SHIFT)

/* System control: bits in both halves. */
#define SCTLR_EL1_A			(BIT(1))
#define SCTLR_EL1_C			(BIT(2))
#define SCTLR_EL1_SA			(BIT(3))
#define SCTLR_EL1_I			(BIT(12))
#define SCTLR_EL1_WXN			(BIT(19))
#define SCTLR_EL1_EE			(BIT(25))
#define SCTLR_EL1_TCF0_SHIFT		38
#define SCTLR_EL1_TCF0_MASK		GENMASK(39, 38)
#define SCTLR_EL1_TCF0_NONE		(UL(0x0) << SCTLR_EL1_TCF0_SHIFT)
#define SCTLR_EL1_TCF0_SYNC		(UL(0x1) << SCTLR_EL1_TCF0_SHIFT)
#define SCTLR_EL1_TCF0_ASYNC		(UL(0x2) << SCTLR_EL1_TCF0_SHIFT)
#define SCTLR_EL1_TCF0_ASYMM		(UL(0x3) << SCTLR_EL1_TCF0_SHIFT)
#define SCTLR_EL1_ATA0			(BIT(42))
#define SCTLR_EL1_EPAN			(BIT(57))

#endif /* __ARM64_SYSREGX_H */
