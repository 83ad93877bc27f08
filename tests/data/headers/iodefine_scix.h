/***********************************************************************
 * A made-up I/O definition header in the style of Renesas' iodefine.h:
 * one structure per peripheral, each register a union of its whole
 * value and a structure of its bits, the bits written in both byte
 * orders. Written for Tessarin's tests; SCIX does not exist.
 ***********************************************************************/
#ifndef __SCIX_IODEFINE_HEADER__
#define __SCIX_IODEFINE_HEADER__

#ifdef __IAR_SYSTEMS_ICC__
#define __evenaccess
#endif

struct st_scix {
	union {
		unsigned char BYTE;
		struct {
#ifdef __RX_LITTLE_ENDIAN__
			unsigned char CKS:2;
			unsigned char MP:1;
			unsigned char STOP:1;
			unsigned char PM:1;
			unsigned char PE:1;
			unsigned char CHR:1;
			unsigned char CM:1;
#else
			unsigned char CM:1;
			unsigned char CHR:1;
			unsigned char PE:1;
			unsigned char PM:1;
			unsigned char STOP:1;
			unsigned char MP:1;
			unsigned char CKS:2;
#endif
		} BIT;
	} SMR;                  /* Serial mode register */
	unsigned char  BRR;
	union {
		unsigned short WORD;
		struct {
#ifdef __RX_LITTLE_ENDIAN__
			unsigned short CKE:2;
			unsigned short TEIE:1;
			unsigned short :1;
			unsigned short RE:1;
			unsigned short TE:1;
			unsigned short RIE:1;
			unsigned short TIE:1;
			unsigned short :8;
#else
			unsigned short :8;
			unsigned short TIE:1;
			unsigned short RIE:1;
			unsigned short TE:1;
			unsigned short RE:1;
			unsigned short :1;
			unsigned short TEIE:1;
			unsigned short CKE:2;
#endif
		} BIT;
	} SCR;                  /* Serial control register */
};

#define SCIX	(*(volatile struct st_scix __evenaccess *)0x8A000)

#endif
