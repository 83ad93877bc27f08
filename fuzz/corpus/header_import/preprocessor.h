/*
 * Picks one of three R_X_A forms by what inc.h, below the mark, defines.
 */
#include "inc.h"
#if defined(HAVE_BITS) && (WIDTH_OF_A >= 2) ? 1 : 0
#define R_X_A GENMASK(WIDTH_OF_A, 0)
#elif !defined HAVE_BITS
#define R_X_A BIT(3)
#else
#define R_X_A _u(0x10)
#endif
#undef WIDTH_OF_A
#define R_X_B_S 4
#define R_X_B_V 0x3
#define _R_X_C_POSITION 8
#define _R_X_C_LENGTH 2
#--
#ifndef INC_H
#define INC_H
#define HAVE_BITS
/* 3 passes the >= 2 test, selecting GENMASK. */
#define WIDTH_OF_A 3
#include "inc.h"
#endif
