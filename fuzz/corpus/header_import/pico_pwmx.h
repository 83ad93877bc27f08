// A made-up register header in the style of the pico SDK's generated ones:
// NAME_OFFSET, NAME_BITS and NAME_RESET per register, NAME_RESET, _BITS,
// _MSB, _LSB and _ACCESS per field, values wrapped in _u().
// Written for Tessarin's tests; PWMX does not exist.
#ifndef _HARDWARE_REGS_PWMX_H
#define _HARDWARE_REGS_PWMX_H

#ifndef _u
#ifdef __ASSEMBLER__
#define _u(x) x
#else
#define _u(x) x ## u
#endif
#endif

// =============================================================================
// Register    : PWMX_CH0_CSR
// Description : Control and status register
#define PWMX_CH0_CSR_OFFSET _u(0x00000000)
#define PWMX_CH0_CSR_BITS   _u(0x000000f1)
#define PWMX_CH0_CSR_RESET  _u(0x00000000)
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_CSR_PH_ADV
// Description : Advance the phase of the counter by 1 count
#define PWMX_CH0_CSR_PH_ADV_RESET  _u(0x0)
#define PWMX_CH0_CSR_PH_ADV_BITS   _u(0x00000080)
#define PWMX_CH0_CSR_PH_ADV_MSB    _u(7)
#define PWMX_CH0_CSR_PH_ADV_LSB    _u(7)
#define PWMX_CH0_CSR_PH_ADV_ACCESS "SC"
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_CSR_A_INV
// Description : Invert output A
#define PWMX_CH0_CSR_A_INV_RESET  _u(0x0)
#define PWMX_CH0_CSR_A_INV_BITS   _u(0x00000040)
#define PWMX_CH0_CSR_A_INV_MSB    _u(6)
#define PWMX_CH0_CSR_A_INV_LSB    _u(6)
#define PWMX_CH0_CSR_A_INV_ACCESS "RW"
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_CSR_DIVMODE
// Description : Which edges of the B input the divider counts
#define PWMX_CH0_CSR_DIVMODE_RESET  _u(0x0)
#define PWMX_CH0_CSR_DIVMODE_BITS   _u(0x00000030)
#define PWMX_CH0_CSR_DIVMODE_MSB    _u(5)
#define PWMX_CH0_CSR_DIVMODE_LSB    _u(4)
#define PWMX_CH0_CSR_DIVMODE_ACCESS "RW"
#define PWMX_CH0_CSR_DIVMODE_VALUE_DIV _u(0x0)
#define PWMX_CH0_CSR_DIVMODE_VALUE_LEVEL _u(0x1)
#define PWMX_CH0_CSR_DIVMODE_VALUE_RISE _u(0x2)
#define PWMX_CH0_CSR_DIVMODE_VALUE_FALL _u(0x3)
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_CSR_EN
// Description : Enable the channel
#define PWMX_CH0_CSR_EN_RESET  _u(0x0)
#define PWMX_CH0_CSR_EN_BITS   _u(0x00000001)
#define PWMX_CH0_CSR_EN_MSB    _u(0)
#define PWMX_CH0_CSR_EN_LSB    _u(0)
#define PWMX_CH0_CSR_EN_ACCESS "RW"
// =============================================================================
// Register    : PWMX_CH0_DIV
// Description : Clock divider, 8.4 fractional
#define PWMX_CH0_DIV_OFFSET _u(0x00000004)
#define PWMX_CH0_DIV_BITS   _u(0x00000fff)
#define PWMX_CH0_DIV_RESET  _u(0x00000010)
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_DIV_INT
#define PWMX_CH0_DIV_INT_RESET  _u(0x01)
#define PWMX_CH0_DIV_INT_BITS   _u(0x00000ff0)
#define PWMX_CH0_DIV_INT_MSB    _u(11)
#define PWMX_CH0_DIV_INT_LSB    _u(4)
#define PWMX_CH0_DIV_INT_ACCESS "RW"
// -----------------------------------------------------------------------------
// Field       : PWMX_CH0_DIV_FRAC
#define PWMX_CH0_DIV_FRAC_RESET  _u(0x0)
#define PWMX_CH0_DIV_FRAC_BITS   _u(0x0000000f)
#define PWMX_CH0_DIV_FRAC_MSB    _u(3)
#define PWMX_CH0_DIV_FRAC_LSB    _u(0)
#define PWMX_CH0_DIV_FRAC_ACCESS "RW"
// =============================================================================
// Register    : PWMX_INTR
// Description : Raw interrupts; write 1 to clear
#define PWMX_INTR_OFFSET _u(0x000000a4)
#define PWMX_INTR_BITS   _u(0x00000003)
#define PWMX_INTR_RESET  _u(0x00000000)
// -----------------------------------------------------------------------------
// Field       : PWMX_INTR_CH1
#define PWMX_INTR_CH1_RESET  _u(0x0)
#define PWMX_INTR_CH1_BITS   _u(0x00000002)
#define PWMX_INTR_CH1_MSB    _u(1)
#define PWMX_INTR_CH1_LSB    _u(1)
#define PWMX_INTR_CH1_ACCESS "WC"
// -----------------------------------------------------------------------------
// Field       : PWMX_INTR_CH0
#define PWMX_INTR_CH0_RESET  _u(0x0)
#define PWMX_INTR_CH0_BITS   _u(0x00000001)
#define PWMX_INTR_CH0_MSB    _u(0)
#define PWMX_INTR_CH0_LSB    _u(0)
#define PWMX_INTR_CH0_ACCESS "WC"
// =============================================================================
#endif // _HARDWARE_REGS_PWMX_H
