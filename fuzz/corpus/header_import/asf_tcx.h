/**
 * \brief Component description for TCX, a made-up timer in the style of
 * Microchip's ASF/SAM headers: a union per register with its bitfields,
 * NAME_Pos and masks wrapped in _U_(), and NAME_X_Val for field values.
 * Written for Tessarin's tests; TCX does not exist.
 */
#ifndef _SAMX_TCX_COMPONENT_
#define _SAMX_TCX_COMPONENT_

#if !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__))
#define _U_(x)         x ## U            /**< C code: Unsigned integer literal constant value */
#define _L_(x)         x ## L            /**< C code: Long integer literal constant value */
#else
#define _U_(x)         x                 /**< Assembler: Unsigned integer literal constant value */
#define _L_(x)         x                 /**< Assembler: Long integer literal constant value */
#endif

/* -------- TCX_CTRLA : (TCX Offset: 0x00) (R/W 32) Control A -------- */
#if !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__))
typedef union {
  struct {
    uint32_t SWRST:1;          /*!< bit:      0  Software Reset                     */
    uint32_t ENABLE:1;         /*!< bit:      1  Enable                             */
    uint32_t MODE:2;           /*!< bit:  2.. 3  Timer Counter Mode                 */
    uint32_t :2;               /*!< bit:  4.. 5  Reserved                           */
    uint32_t RUN_STDBY:1;      /*!< bit:      6  Run during Standby                 */
    uint32_t :1;               /*!< bit:      7  Reserved                           */
    uint32_t PRESCALER:3;      /*!< bit:  8..10  Prescaler                          */
    uint32_t :21;              /*!< bit: 11..31  Reserved                           */
  } bit;                       /*!< Structure used for bit  access                  */
  uint32_t reg;                /*!< Type      used for register access              */
} TCX_CTRLA_Type;
#endif /* !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__)) */

#define TCX_CTRLA_OFFSET            0x00         /**< \brief (TCX_CTRLA offset) Control A */
#define TCX_CTRLA_RESETVALUE        _U_(0x00000000) /**< \brief (TCX_CTRLA reset_value) Control A */

#define TCX_CTRLA_SWRST_Pos         0            /**< \brief (TCX_CTRLA) Software Reset */
#define TCX_CTRLA_SWRST             (_U_(0x1) << TCX_CTRLA_SWRST_Pos)
#define TCX_CTRLA_ENABLE_Pos        1            /**< \brief (TCX_CTRLA) Enable */
#define TCX_CTRLA_ENABLE            (_U_(0x1) << TCX_CTRLA_ENABLE_Pos)
#define TCX_CTRLA_MODE_Pos          2            /**< \brief (TCX_CTRLA) Timer Counter Mode */
#define TCX_CTRLA_MODE_Msk          (_U_(0x3) << TCX_CTRLA_MODE_Pos)
#define TCX_CTRLA_MODE(value)       (TCX_CTRLA_MODE_Msk & ((value) << TCX_CTRLA_MODE_Pos))
#define   TCX_CTRLA_MODE_COUNT16_Val  _U_(0x0)   /**< \brief (TCX_CTRLA) Counter in 16-bit mode */
#define   TCX_CTRLA_MODE_COUNT8_Val   _U_(0x1)   /**< \brief (TCX_CTRLA) Counter in 8-bit mode */
#define   TCX_CTRLA_MODE_COUNT32_Val  _U_(0x2)   /**< \brief (TCX_CTRLA) Counter in 32-bit mode */
#define TCX_CTRLA_MODE_COUNT16      (TCX_CTRLA_MODE_COUNT16_Val    << TCX_CTRLA_MODE_Pos)
#define TCX_CTRLA_MODE_COUNT8       (TCX_CTRLA_MODE_COUNT8_Val     << TCX_CTRLA_MODE_Pos)
#define TCX_CTRLA_MODE_COUNT32      (TCX_CTRLA_MODE_COUNT32_Val    << TCX_CTRLA_MODE_Pos)
#define TCX_CTRLA_RUN_STDBY_Pos     6            /**< \brief (TCX_CTRLA) Run during Standby */
#define TCX_CTRLA_RUN_STDBY         (_U_(0x1) << TCX_CTRLA_RUN_STDBY_Pos)
#define TCX_CTRLA_MASK              _U_(0x0000074F) /**< \brief (TCX_CTRLA) MASK Register */

/* -------- TCX_STATUS : (TCX Offset: 0x0B) (R/   8) Status -------- */
#if !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__))
typedef union {
  struct {
    uint8_t  STOP:1;           /*!< bit:      0  Stop Status Flag                   */
    uint8_t  SLAVE:1;          /*!< bit:      1  Slave Status Flag                  */
    uint8_t  :1;               /*!< bit:      2  Reserved                           */
    uint8_t  SYNC_BUSY:1;      /*!< bit:      3  Synchronization Busy               */
    uint8_t  CCBUF0:1;         /*!< bit:      4  Compare channel buffer 0 valid     */
    uint8_t  CCBUF1:1;         /*!< bit:      5  Compare channel buffer 1 valid     */
    uint8_t  :2;               /*!< bit:  6.. 7  Reserved                           */
  } bit;                       /*!< Structure used for bit  access                  */
  struct {
    uint8_t  :4;               /*!< bit:  0.. 3  Reserved                           */
    uint8_t  CCBUF:2;          /*!< bit:  4.. 5  Compare channel buffer x valid     */
    uint8_t  :2;               /*!< bit:  6.. 7  Reserved                           */
  } vec;                       /*!< Structure used for vec  access                  */
  uint8_t reg;                 /*!< Type      used for register access              */
} TCX_STATUS_Type;
#endif /* !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__)) */

#define TCX_STATUS_OFFSET           0x0B         /**< \brief (TCX_STATUS offset) Status */
#define TCX_STATUS_RESETVALUE       _U_(0x01)    /**< \brief (TCX_STATUS reset_value) Status */

#define TCX_STATUS_STOP_Pos         0            /**< \brief (TCX_STATUS) Stop Status Flag */
#define TCX_STATUS_STOP             (_U_(0x1) << TCX_STATUS_STOP_Pos)
#define TCX_STATUS_SLAVE_Pos        1            /**< \brief (TCX_STATUS) Slave Status Flag */
#define TCX_STATUS_SLAVE            (_U_(0x1) << TCX_STATUS_SLAVE_Pos)
#define TCX_STATUS_SYNC_BUSY_Pos    3            /**< \brief (TCX_STATUS) Synchronization Busy */
#define TCX_STATUS_SYNC_BUSY        (_U_(0x1) << TCX_STATUS_SYNC_BUSY_Pos)
#define TCX_STATUS_CCBUF0_Pos       4            /**< \brief (TCX_STATUS) Compare channel buffer 0 valid */
#define TCX_STATUS_CCBUF0           (_U_(1) << TCX_STATUS_CCBUF0_Pos)
#define TCX_STATUS_CCBUF1_Pos       5            /**< \brief (TCX_STATUS) Compare channel buffer 1 valid */
#define TCX_STATUS_CCBUF1           (_U_(1) << TCX_STATUS_CCBUF1_Pos)
#define TCX_STATUS_CCBUF_Pos        4            /**< \brief (TCX_STATUS) Compare channel buffer x valid */
#define TCX_STATUS_CCBUF_Msk        (_U_(0x3) << TCX_STATUS_CCBUF_Pos)
#define TCX_STATUS_CCBUF(value)     (TCX_STATUS_CCBUF_Msk & ((value) << TCX_STATUS_CCBUF_Pos))
#define TCX_STATUS_MASK             _U_(0x3B)    /**< \brief (TCX_STATUS) MASK Register */

/** \brief TCX hardware registers */
#if !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__))
typedef struct {
  __IO TCX_CTRLA_Type            CTRLA;       /**< \brief Offset: 0x00 (R/W 32) Control A */
       RoReg8                    Reserved1[0x7];
  __I  TCX_STATUS_Type           STATUS;      /**< \brief Offset: 0x0B (R/   8) Status */
} Tcx;
#endif /* !(defined(__ASSEMBLY__) || defined(__IAR_SYSTEMS_ASM__)) */

#endif /* _SAMX_TCX_COMPONENT_ */
