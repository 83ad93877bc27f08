/* Helpers in the style of a GD32 firmware library's device header: register
 * access and bit macros that every peripheral header leans on.
 * Written for Tessarin's tests. */
#ifndef GD32X_DEFS_H
#define GD32X_DEFS_H

#define REG32(addr)                  (*(volatile uint32_t *)(uint32_t)(addr))
#define REG16(addr)                  (*(volatile uint16_t *)(uint32_t)(addr))
#define BIT(x)                       ((uint32_t)((uint32_t)0x01U<<(x)))
#define BITS(start, end)             ((0xFFFFFFFFUL << (start)) & \
                                      (0xFFFFFFFFUL >> (31U - (uint32_t)(end))))
#define GET_BITS(regval, start, end) (((regval) & BITS((start),(end))) >> (start))

#define APB2_BUS_BASE                ((uint32_t)0x40010000U)

#endif /* GD32X_DEFS_H */
