/** @defgroup adcx_defines ADCX Defines
 * A made-up analog converter "ADCX" in the style of libopencm3: register
 * accessors over MMIO32 and MMIO8, (1 << n) bits, NAME_SHIFT with NAME_MASK
 * (shifted or not) for wider fields, values shifted into place.
 * Written for Tessarin's tests; ADCX does not exist.
 */
#ifndef LIBOPENCM3_ADCX_H
#define LIBOPENCM3_ADCX_H

#define ADCX1_BASE                  (0x40012000U)

/* --- ADCX registers ------------------------------------------------------ */

/** ADCX status register */
#define ADCX_SR(adc_base)           MMIO32((adc_base) + 0x00)
#define ADCX1_SR                    ADCX_SR(ADCX1_BASE)
/** ADCX control register 1 */
#define ADCX_CR1(adc_base)          MMIO32((adc_base) + 0x04)
#define ADCX1_CR1                   ADCX_CR1(ADCX1_BASE)
/** ADCX clock prescaler (one byte) */
#define ADCX_PRESC(adc_base)        MMIO8((adc_base) + 0x0C)
#define ADCX1_PRESC                 ADCX_PRESC(ADCX1_BASE)

/* --- ADCX_SR values ------------------------------------------------------ */

/** STRT: regular channel conversion started */
#define ADCX_SR_STRT                (1 << 4)
/** EOC: end of conversion */
#define ADCX_SR_EOC                 (1 << 1)
/** AWD: analog watchdog event */
#define ADCX_SR_AWD                 (1 << 0)

/* --- ADCX_CR1 values ----------------------------------------------------- */

#define ADCX_CR1_AWD_EN             (1 << 23)
#define ADCX_CR1_RES_SHIFT          24
#define ADCX_CR1_RES_MASK           (0x3 << ADCX_CR1_RES_SHIFT)
#define ADCX_CR1_RES_12BIT          (0x0 << ADCX_CR1_RES_SHIFT)
#define ADCX_CR1_RES_10BIT          (0x1 << ADCX_CR1_RES_SHIFT)
#define ADCX_CR1_RES_8BIT           (0x2 << ADCX_CR1_RES_SHIFT)
#define ADCX_CR1_RES_6BIT           (0x3 << ADCX_CR1_RES_SHIFT)
/* Channels per discontinuous burst, less one: the mask is written unshifted. */
#define ADCX_CR1_DISC_NUM_SHIFT     13
#define ADCX_CR1_DISC_NUM_MASK      0x7
#define ADCX_CR1_DISC_NUM_1         (0x0 << ADCX_CR1_DISC_NUM_SHIFT)
#define ADCX_CR1_DISC_NUM_2         (0x1 << ADCX_CR1_DISC_NUM_SHIFT)
#define ADCX_CR1_DISC_NUM_3         (0x2 << ADCX_CR1_DISC_NUM_SHIFT)
#define ADCX_CR1_DISC_NUM_8         (0x7 << ADCX_CR1_DISC_NUM_SHIFT)
#define ADCX_CR1_AWD_CH_SHIFT       0
#define ADCX_CR1_AWD_CH_MASK        (0x1f << ADCX_CR1_AWD_CH_SHIFT)

/* --- ADCX_PRESC values --------------------------------------------------- */

#define ADCX_PRESC_DIV_SHIFT        0
#define ADCX_PRESC_DIV_MASK         0xf
#define ADCX_PRESC_DIV_1            0x0
#define ADCX_PRESC_DIV_2            0x1
#define ADCX_PRESC_DIV_4            0x2
#define ADCX_PRESC_CKMODE           (1 << 7)

#endif
