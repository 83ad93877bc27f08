/*
** A made-up peripheral access layer in the style of NXP's MCUXpresso
** device headers: a register structure, NAME_MASK and NAME_SHIFT per
** field, a field-setter macro NAME(x), and the field's values in the
** comment above the setter. Written for Tessarin's tests; LPSPIX does
** not exist.
*/
#ifndef LPSPIX_H_
#define LPSPIX_H_

/** LPSPIX - Register Layout Typedef */
typedef struct {
  __I  uint32_t VERID;                             /**< Version ID, offset: 0x0 */
       uint8_t RESERVED_0[12];
  __IO uint32_t CR;                                /**< Control, offset: 0x10 */
  __IO uint32_t SR;                                /**< Status, offset: 0x14 */
} LPSPIX_Type;

/*! @name CR - Control */
/*! @{ */

#define LPSPIX_CR_MEN_MASK                        (0x1U)
#define LPSPIX_CR_MEN_SHIFT                       (0U)
/*! MEN - Module Enable
 *  0b0..Module is disabled
 *  0b1..Module is enabled
 */
#define LPSPIX_CR_MEN(x)                          (((uint32_t)(((uint32_t)(x)) << LPSPIX_CR_MEN_SHIFT)) & LPSPIX_CR_MEN_MASK)

#define LPSPIX_CR_RST_MASK                        (0x2U)
#define LPSPIX_CR_RST_SHIFT                       (1U)
/*! RST - Software Reset
 *  0b0..Module is not reset
 *  0b1..Module is reset
 */
#define LPSPIX_CR_RST(x)                          (((uint32_t)(((uint32_t)(x)) << LPSPIX_CR_RST_SHIFT)) & LPSPIX_CR_RST_MASK)

#define LPSPIX_CR_DBGEN_MASK                      (0x8U)
#define LPSPIX_CR_DBGEN_SHIFT                     (3U)
/*! DBGEN - Debug Enable */
#define LPSPIX_CR_DBGEN(x)                        (((uint32_t)(((uint32_t)(x)) << LPSPIX_CR_DBGEN_SHIFT)) & LPSPIX_CR_DBGEN_MASK)
/*! @} */

/*! @name SR - Status */
/*! @{ */

#define LPSPIX_SR_TDF_MASK                        (0x1U)
#define LPSPIX_SR_TDF_SHIFT                       (0U)
/*! TDF - Transmit Data Flag
 *  0b0..Transmit data not requested
 *  0b1..Transmit data is requested
 */
#define LPSPIX_SR_TDF(x)                          (((uint32_t)(((uint32_t)(x)) << LPSPIX_SR_TDF_SHIFT)) & LPSPIX_SR_TDF_MASK)

#define LPSPIX_SR_MBF_MASK                        (0x1000000U)
#define LPSPIX_SR_MBF_SHIFT                       (24U)
/*! MBF - Module Busy Flag
 *  0b0..LPSPI is idle
 *  0b1..LPSPI is busy
 */
#define LPSPIX_SR_MBF(x)                          (((uint32_t)(((uint32_t)(x)) << LPSPIX_SR_MBF_SHIFT)) & LPSPIX_SR_MBF_MASK)

#define LPSPIX_SR_PRESC_MASK                      (0x38000000U)
#define LPSPIX_SR_PRESC_SHIFT                     (27U)
/*! PRESC - Prescaler Value
 *  0b000..Divide by 1
 *  0b001..Divide by 2
 *  0b111..Divide by 128
 */
#define LPSPIX_SR_PRESC(x)                        (((uint32_t)(((uint32_t)(x)) << LPSPIX_SR_PRESC_SHIFT)) & LPSPIX_SR_PRESC_MASK)
/*! @} */

#endif /* LPSPIX_H_ */
