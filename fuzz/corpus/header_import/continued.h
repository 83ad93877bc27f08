#ifndef CTRL_H
#define CTRL_H
/* a block comment
   over lines */
#define CTRL_MODE_Pos   (4U)
#define CTRL_MODE_Msk   (0x7UL << CTRL_MODE_Pos) // three bits
#define CTRL_MODE       CTRL_MODE_Msk
#define CTRL_GO         (1u << \
                         31)
#define CTRL_ALL        (CTRL_GO | CTRL_MODE)
#define helper(x)       ((x) << 1)
#endif
