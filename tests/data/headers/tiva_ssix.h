//*****************************************************************************
//
// tiva_ssix.h - Macros used when accessing a made-up SSIX in the style of
// TivaWare's hw_*.h headers: _O_ register offsets, _M masks, _S shifts and
// values written in place. Written for Tessarin's tests; SSIX does not exist.
//
//*****************************************************************************

#ifndef __HW_SSIX_H__
#define __HW_SSIX_H__

//*****************************************************************************
//
// The following are defines for the SSIX register offsets.
//
//*****************************************************************************
#define SSIX_O_CR0              0x00000000  // SSI Control 0
#define SSIX_O_CR1              0x00000004  // SSI Control 1
#define SSIX_O_SR               0x0000000C  // SSI Status
#define SSIX_O_CPSR             0x00000010  // SSI Clock Prescale

//*****************************************************************************
//
// The following are defines for the bit fields in the SSIX_O_CR0 register.
//
//*****************************************************************************
#define SSIX_CR0_SCR_M          0x0000FF00  // SSI Serial Clock Rate
#define SSIX_CR0_SPH            0x00000080  // SSI Serial Clock Phase
#define SSIX_CR0_SPO            0x00000040  // SSI Serial Clock Polarity
#define SSIX_CR0_FRF_M          0x00000030  // SSI Frame Format Select
#define SSIX_CR0_FRF_MOTO       0x00000000  // Freescale SPI Frame Format
#define SSIX_CR0_FRF_TI         0x00000010  // Synchronous Serial Frame Format
#define SSIX_CR0_FRF_NMW        0x00000020  // MICROWIRE Frame Format
#define SSIX_CR0_DSS_M          0x0000000F  // SSI Data Size Select
#define SSIX_CR0_DSS_4          0x00000003  // 4-bit data
#define SSIX_CR0_DSS_8          0x00000007  // 8-bit data
#define SSIX_CR0_DSS_16         0x0000000F  // 16-bit data
#define SSIX_CR0_SCR_S          8

//*****************************************************************************
//
// The following are defines for the bit fields in the SSIX_O_CR1 register.
//
//*****************************************************************************
#define SSIX_CR1_EOT            0x00000010  // End of Transmission
#define SSIX_CR1_MS             0x00000004  // SSI Master/Slave Select
#define SSIX_CR1_SSE            0x00000002  // SSI Synchronous Serial Port
                                            // Enable
#define SSIX_CR1_LBM            0x00000001  // SSI Loopback Mode

//*****************************************************************************
//
// The following are defines for the bit fields in the SSIX_O_SR register.
//
//*****************************************************************************
#define SSIX_SR_BSY             0x00000010  // SSI Busy Bit
#define SSIX_SR_RNE             0x00000004  // SSI Receive FIFO Not Empty
#define SSIX_SR_TFE             0x00000001  // SSI Transmit FIFO Empty

//*****************************************************************************
//
// The following are defines for the bit fields in the SSIX_O_CPSR register.
//
//*****************************************************************************
#define SSIX_CPSR_CPSDVSR_M     0x000000FF  // SSI Clock Prescale Divisor
#define SSIX_CPSR_CPSDVSR_S     0

#endif // __HW_SSIX_H__
