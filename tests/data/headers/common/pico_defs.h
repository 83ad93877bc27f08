// The one helper pico-style register headers take from the SDK's platform
// definitions: an unsigned literal in C, a bare one in assembler.
// Written for Tessarin's tests.
#ifndef _PICO_DEFS_H
#define _PICO_DEFS_H
#ifdef __ASSEMBLER__
#define _u(x) x
#else
#define _u(x) x ## u
#endif
#endif
