/* Overlapping fields in 64-bit registers, as a driver header may leave
 * them: a one-bit field inside a wider one, and a field that spans the
 * register written after ones it covers. BIT_ULL and GENMASK_ULL come
 * from <linux/bits.h>, which is not given here. */
#include <linux/bits.h>

#define XDMA_CAP                0x008
#define  XDMA_CAP_CHANNELS      (0x1FULL << 0)
#define  XDMA_CAP_ADDR_WIDTH    (0x7FULL << 41)
#define  XDMA_CAP_SG            BIT_ULL(47)

#define XDMA_DESC               0x010
#define  XDMA_DESC_ADDR_HI      GENMASK_ULL(47, 32)
#define  XDMA_DESC_OWN          BIT_ULL(63)
#define  XDMA_DESC_ALL          GENMASK_ULL(63, 0)
