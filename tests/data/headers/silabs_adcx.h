/***************************************************************************//**
 * @file
 * @brief ADCX register and bit field definitions in the style of Silicon
 *        Labs' device headers: _RESETVALUE and _MASK per register, _SHIFT,
 *        _MASK and _DEFAULT per field, one macro per value, plain under a
 *        leading underscore and shifted without it.
 *        Written for Tessarin's tests; ADCX does not exist.
 ******************************************************************************/
#ifndef ADCX_H
#define ADCX_H

/** ADCX Register Declaration. */
typedef struct {
  __IOM uint32_t CTRL;         /**< Control Register  */
  __IM uint32_t  STATUS;       /**< Status Register  */
} ADCX_TypeDef;

/* Bit fields for ADCX CTRL */
#define _ADCX_CTRL_RESETVALUE                 0x001F0000UL                            /**< Default value for ADCX_CTRL */
#define _ADCX_CTRL_MASK                       0x0F1F0F03UL                            /**< Mask for ADCX_CTRL */
#define _ADCX_CTRL_WARMUPMODE_SHIFT           0                                       /**< Shift value for ADC_WARMUPMODE */
#define _ADCX_CTRL_WARMUPMODE_MASK            0x3UL                                   /**< Bit mask for ADC_WARMUPMODE */
#define _ADCX_CTRL_WARMUPMODE_DEFAULT         0x00000000UL                            /**< Mode DEFAULT for ADCX_CTRL */
#define _ADCX_CTRL_WARMUPMODE_NORMAL          0x00000000UL                            /**< Mode NORMAL for ADCX_CTRL */
#define _ADCX_CTRL_WARMUPMODE_FASTBG          0x00000001UL                            /**< Mode FASTBG for ADCX_CTRL */
#define _ADCX_CTRL_WARMUPMODE_KEEPWARM        0x00000002UL                            /**< Mode KEEPWARM for ADCX_CTRL */
#define ADCX_CTRL_WARMUPMODE_DEFAULT          (_ADCX_CTRL_WARMUPMODE_DEFAULT << 0)    /**< Shifted mode DEFAULT for ADCX_CTRL */
#define ADCX_CTRL_WARMUPMODE_NORMAL           (_ADCX_CTRL_WARMUPMODE_NORMAL << 0)     /**< Shifted mode NORMAL for ADCX_CTRL */
#define ADCX_CTRL_WARMUPMODE_FASTBG           (_ADCX_CTRL_WARMUPMODE_FASTBG << 0)     /**< Shifted mode FASTBG for ADCX_CTRL */
#define ADCX_CTRL_WARMUPMODE_KEEPWARM         (_ADCX_CTRL_WARMUPMODE_KEEPWARM << 0)   /**< Shifted mode KEEPWARM for ADCX_CTRL */
#define ADCX_CTRL_TAILGATE                    (0x1UL << 8)                            /**< Conversion Tailgating */
#define _ADCX_CTRL_TAILGATE_SHIFT             8                                       /**< Shift value for ADC_TAILGATE */
#define _ADCX_CTRL_TAILGATE_MASK              0x100UL                                 /**< Bit mask for ADC_TAILGATE */
#define _ADCX_CTRL_TAILGATE_DEFAULT           0x00000000UL                            /**< Mode DEFAULT for ADCX_CTRL */
#define ADCX_CTRL_TAILGATE_DEFAULT            (_ADCX_CTRL_TAILGATE_DEFAULT << 8)      /**< Shifted mode DEFAULT for ADCX_CTRL */
#define _ADCX_CTRL_PRESC_SHIFT                16                                      /**< Shift value for ADC_PRESC */
#define _ADCX_CTRL_PRESC_MASK                 0x1F0000UL                              /**< Bit mask for ADC_PRESC */
#define _ADCX_CTRL_PRESC_DEFAULT              0x0000001FUL                            /**< Mode DEFAULT for ADCX_CTRL */
#define _ADCX_CTRL_PRESC_NODIVISION           0x00000000UL                            /**< Mode NODIVISION for ADCX_CTRL */
#define ADCX_CTRL_PRESC_DEFAULT               (_ADCX_CTRL_PRESC_DEFAULT << 16)        /**< Shifted mode DEFAULT for ADCX_CTRL */
#define ADCX_CTRL_PRESC_NODIVISION            (_ADCX_CTRL_PRESC_NODIVISION << 16)     /**< Shifted mode NODIVISION for ADCX_CTRL */

/* Bit fields for ADCX STATUS */
#define _ADCX_STATUS_RESETVALUE               0x00000000UL                            /**< Default value for ADCX_STATUS */
#define _ADCX_STATUS_MASK                     0x00000101UL                            /**< Mask for ADCX_STATUS */
#define ADCX_STATUS_SINGLEACT                 (0x1UL << 0)                            /**< Single Conversion Active */
#define _ADCX_STATUS_SINGLEACT_SHIFT          0                                       /**< Shift value for ADC_SINGLEACT */
#define _ADCX_STATUS_SINGLEACT_MASK           0x1UL                                   /**< Bit mask for ADC_SINGLEACT */
#define _ADCX_STATUS_SINGLEACT_DEFAULT        0x00000000UL                            /**< Mode DEFAULT for ADCX_STATUS */
#define ADCX_STATUS_SINGLEACT_DEFAULT         (_ADCX_STATUS_SINGLEACT_DEFAULT << 0)   /**< Shifted mode DEFAULT for ADCX_STATUS */
#define ADCX_STATUS_WARM                      (0x1UL << 8)                            /**< ADC Warmed Up */
#define _ADCX_STATUS_WARM_SHIFT               8                                       /**< Shift value for ADC_WARM */
#define _ADCX_STATUS_WARM_MASK                0x100UL                                 /**< Bit mask for ADC_WARM */
#define _ADCX_STATUS_WARM_DEFAULT             0x00000000UL                            /**< Mode DEFAULT for ADCX_STATUS */
#define ADCX_STATUS_WARM_DEFAULT              (_ADCX_STATUS_WARM_DEFAULT << 8)        /**< Shifted mode DEFAULT for ADCX_STATUS */

#endif /* ADCX_H */
