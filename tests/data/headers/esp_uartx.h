/*
 * A made-up register header in the style of Espressif's *_reg.h: each
 * register NAME_REG(i) on a base, each field NAME with NAME_M (in place),
 * NAME_V (its widest value) and NAME_S (its shift), the field's name not
 * repeating the register's. Written for Tessarin's tests; UARTX does not
 * exist.
 */
#ifndef _SOC_UARTX_REG_H_
#define _SOC_UARTX_REG_H_

#include "soc.h"

#define REG_UARTX_BASE(i)  (DR_REG_UARTX_BASE + (i) * 0x10000)

#define UARTX_FIFO_REG(i)          (REG_UARTX_BASE(i) + 0x0)
/* UARTX_RXFIFO_RD_BYTE : RO ;bitpos:[7:0] ;default: 8'b0 ; */
/*description: Read a byte from the receive FIFO.*/
#define UARTX_RXFIFO_RD_BYTE    0x000000FF
#define UARTX_RXFIFO_RD_BYTE_M  ((UARTX_RXFIFO_RD_BYTE_V)<<(UARTX_RXFIFO_RD_BYTE_S))
#define UARTX_RXFIFO_RD_BYTE_V  0xFF
#define UARTX_RXFIFO_RD_BYTE_S  0

#define UARTX_INT_RAW_REG(i)          (REG_UARTX_BASE(i) + 0x4)
/* UARTX_TX_DONE_INT_RAW : R/WTC/SS ;bitpos:[14] ;default: 1'b0 ; */
/*description: Set when the transmitter has sent all its data.*/
#define UARTX_TX_DONE_INT_RAW    (BIT(14))
#define UARTX_TX_DONE_INT_RAW_M  (BIT(14))
#define UARTX_TX_DONE_INT_RAW_V  0x1
#define UARTX_TX_DONE_INT_RAW_S  14
/* UARTX_TXFIFO_EMPTY_INT_RAW : R/WTC/SS ;bitpos:[1] ;default: 1'b1 ; */
/*description: Set when the transmit FIFO holds fewer bytes than the threshold.*/
#define UARTX_TXFIFO_EMPTY_INT_RAW    (BIT(1))
#define UARTX_TXFIFO_EMPTY_INT_RAW_M  (BIT(1))
#define UARTX_TXFIFO_EMPTY_INT_RAW_V  0x1
#define UARTX_TXFIFO_EMPTY_INT_RAW_S  1
/* UARTX_RXFIFO_FULL_INT_RAW : R/WTC/SS ;bitpos:[0] ;default: 1'b0 ; */
/*description: Set when the receive FIFO holds more bytes than the threshold.*/
#define UARTX_RXFIFO_FULL_INT_RAW    (BIT(0))
#define UARTX_RXFIFO_FULL_INT_RAW_M  (BIT(0))
#define UARTX_RXFIFO_FULL_INT_RAW_V  0x1
#define UARTX_RXFIFO_FULL_INT_RAW_S  0

#define UARTX_CLKDIV_REG(i)          (REG_UARTX_BASE(i) + 0x14)
/* UARTX_CLKDIV_FRAG : R/W ;bitpos:[23:20] ;default: 4'h0 ; */
/*description: The fractional part of the divider.*/
#define UARTX_CLKDIV_FRAG    0x0000000F
#define UARTX_CLKDIV_FRAG_M  ((UARTX_CLKDIV_FRAG_V)<<(UARTX_CLKDIV_FRAG_S))
#define UARTX_CLKDIV_FRAG_V  0xF
#define UARTX_CLKDIV_FRAG_S  20
/* UARTX_CLKDIV : R/W ;bitpos:[11:0] ;default: 12'h2b6 ; */
/*description: The integral part of the divider.*/
#define UARTX_CLKDIV    0x00000FFF
#define UARTX_CLKDIV_M  ((UARTX_CLKDIV_V)<<(UARTX_CLKDIV_S))
#define UARTX_CLKDIV_V  0xFFF
#define UARTX_CLKDIV_S  0

#endif /*_SOC_UARTX_REG_H_ */
