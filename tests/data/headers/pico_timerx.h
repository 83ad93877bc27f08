// A made-up register header in the style of the pico SDK's generated ones,
// whose _u() comes from the platform definitions it includes rather than
// being defined here.
// Written for Tessarin's tests; TIMERX does not exist.
#ifndef _HARDWARE_REGS_TIMERX_H
#define _HARDWARE_REGS_TIMERX_H
#include "common/pico_defs.h"
// =============================================================================
// Register    : TIMERX_ARMED
// Description : Indicates which alarms are armed; write a 1 to disarm
#define TIMERX_ARMED_OFFSET _u(0x00000020)
#define TIMERX_ARMED_BITS   _u(0x0000000f)
#define TIMERX_ARMED_RESET  _u(0x00000000)
#define TIMERX_ARMED_MSB    _u(3)
#define TIMERX_ARMED_LSB    _u(0)
#define TIMERX_ARMED_ACCESS "WC"
// =============================================================================
// Register    : TIMERX_DBGPAUSE
// Description : Set bits high to enable pause when the matching debug core
//               is in debug mode
#define TIMERX_DBGPAUSE_OFFSET _u(0x0000002c)
#define TIMERX_DBGPAUSE_BITS   _u(0x00000006)
#define TIMERX_DBGPAUSE_RESET  _u(0x00000007)
// -----------------------------------------------------------------------------
// Field       : TIMERX_DBGPAUSE_DBG1
// Description : Pause when processor 1 is in debug mode
#define TIMERX_DBGPAUSE_DBG1_RESET  _u(0x1)
#define TIMERX_DBGPAUSE_DBG1_BITS   _u(0x00000004)
#define TIMERX_DBGPAUSE_DBG1_MSB    _u(2)
#define TIMERX_DBGPAUSE_DBG1_LSB    _u(2)
#define TIMERX_DBGPAUSE_DBG1_ACCESS "RW"
// -----------------------------------------------------------------------------
// Field       : TIMERX_DBGPAUSE_DBG0
// Description : Pause when processor 0 is in debug mode
#define TIMERX_DBGPAUSE_DBG0_RESET  _u(0x1)
#define TIMERX_DBGPAUSE_DBG0_BITS   _u(0x00000002)
#define TIMERX_DBGPAUSE_DBG0_MSB    _u(1)
#define TIMERX_DBGPAUSE_DBG0_LSB    _u(1)
#define TIMERX_DBGPAUSE_DBG0_ACCESS "RW"
// =============================================================================
// Register    : TIMERX_SOURCE
#define TIMERX_SOURCE_OFFSET _u(0x00000038)
#define TIMERX_SOURCE_BITS   _u(0x00000001)
#define TIMERX_SOURCE_RESET  _u(0x00000000)
// -----------------------------------------------------------------------------
// Field       : TIMERX_SOURCE_CLK_SYS
#define TIMERX_SOURCE_CLK_SYS_RESET  _u(0x0)
#define TIMERX_SOURCE_CLK_SYS_BITS   _u(0x00000001)
#define TIMERX_SOURCE_CLK_SYS_MSB    _u(0)
#define TIMERX_SOURCE_CLK_SYS_LSB    _u(0)
#define TIMERX_SOURCE_CLK_SYS_ACCESS "RW"
#define TIMERX_SOURCE_CLK_SYS_VALUE_TICK _u(0x0)
#define TIMERX_SOURCE_CLK_SYS_VALUE_CLK_SYS _u(0x1)
// =============================================================================
#endif // _HARDWARE_REGS_TIMERX_H
