/*
 * A made-up device header in the style of the PIC32 ones: each register
 * an extern volatile word, a bitfield union beside it named NAMEbits, and
 * _NAME_FIELD_POSITION, _MASK and _LENGTH macros.
 * Written for Tessarin's tests; SPIX1 does not exist.
 */
#ifndef __PIC32_SPIX_H
#define __PIC32_SPIX_H

#include <stdint.h>

/* Maps two memory-mapped registers, a control word and a status word, so that each can be read as
   a plain 32-bit value or through named bitfields. Both views of a register share one address, and
   the macros at the end give position, mask and length for code that shifts and masks by hand.
   Field order and widths in the unions must therefore agree with those macros. */
extern volatile uint32_t SPIX1CON __attribute__((section("sfrs"), address(0xBF805800)));
typedef union {
  struct {
    uint32_t SRXISEL:2;
    uint32_t STXISEL:2;
    uint32_t DISSDI:1;
    uint32_t MSTEN:1;
    uint32_t CKP:1;
    uint32_t SSEN:1;
    uint32_t CKE:1;
    uint32_t SMP:1;
    uint32_t MODE16:1;
    uint32_t MODE32:1;
    uint32_t DISSDO:1;
    uint32_t SIDL:1;
    /* Unnamed padding for bit 14; without it ON would slide down from bit 15 and no longer match
       its 0x8000 mask. */
    uint32_t :1;
    uint32_t ON:1;
  };
  struct {
    uint32_t w:32;
  };
} __SPIX1CONbits_t;
/* The asm label gives this the same symbol as the plain word, so both names reach one register.
   Assigning a single field is a read-modify-write of the volatile word. */
extern volatile __SPIX1CONbits_t SPIX1CONbits __asm__ ("SPIX1CON") __attribute__((section("sfrs"), address(0xBF805800)));
extern volatile uint32_t SPIX1CONCLR __attribute__((section("sfrs"),address(0xBF805804)));
extern volatile uint32_t SPIX1CONSET __attribute__((section("sfrs"),address(0xBF805808)));

extern volatile uint32_t SPIX1STAT __attribute__((section("sfrs"), address(0xBF805810)));
typedef union {
  struct {
    uint32_t SPIRBF:1;
    uint32_t SPITBF:1;
    uint32_t :1;
    uint32_t SPITBE:1;
    uint32_t :2;
    uint32_t SPIROV:1;
    /* Skips bits 7 to 10, which puts SPIBUSY at bit 11. */
    uint32_t :4;
    uint32_t SPIBUSY:1;
  };
  struct {
    uint32_t w:32;
  };
} __SPIX1STATbits_t;
extern volatile __SPIX1STATbits_t SPIX1STATbits __asm__ ("SPIX1STAT") __attribute__((section("sfrs"), address(0xBF805810)));

#define _SPIX1CON_SRXISEL_POSITION               0x00000000
#define _SPIX1CON_SRXISEL_MASK                   0x00000003
#define _SPIX1CON_SRXISEL_LENGTH                 0x00000002

#define _SPIX1CON_STXISEL_POSITION               0x00000002
/* Masks are already shifted: two bits at position 2 give 0x3 << 2 = 0xC. */
#define _SPIX1CON_STXISEL_MASK                   0x0000000C
#define _SPIX1CON_STXISEL_LENGTH                 0x00000002

#define _SPIX1CON_DISSDI_POSITION                0x00000004
#define _SPIX1CON_DISSDI_MASK                    0x00000010
#define _SPIX1CON_DISSDI_LENGTH                  0x00000001

#define _SPIX1CON_MSTEN_POSITION                 0x00000005
#define _SPIX1CON_MSTEN_MASK                     0x00000020
#define _SPIX1CON_MSTEN_LENGTH                   0x00000001

#define _SPIX1CON_ON_POSITION                    0x0000000F
#define _SPIX1CON_ON_MASK                        0x00008000
#define _SPIX1CON_ON_LENGTH                      0x00000001

#define _SPIX1CON_w_POSITION                     0x00000000
#define _SPIX1CON_w_MASK                         0xFFFFFFFF
/* Length 32 spans the word, so (1 << length) - 1 would overflow a 32-bit shift. */
#define _SPIX1CON_w_LENGTH                       0x00000020

#define _SPIX1STAT_SPIRBF_POSITION               0x00000000
#define _SPIX1STAT_SPIRBF_MASK                   0x00000001
#define _SPIX1STAT_SPIRBF_LENGTH                 0x00000001

#define _SPIX1STAT_SPIBUSY_POSITION              0x0000000B
#define _SPIX1STAT_SPIBUSY_MASK                  0x00000800
#define _SPIX1STAT_SPIBUSY_LENGTH                0x00000001

#endif
