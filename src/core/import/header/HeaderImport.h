#pragma once
// Profiles from the register macros of a C header, whichever of the
// styles vendors ship it is written in; the header itself tells which.
//
// The header is first preprocessed (HeaderPreprocessor.h): one branch of
// each #if, the files it includes beside it or from -I folders, the usual
// helpers (_u, BIT, GENMASK, ...) where nothing defines them. Fields come
// from macro families, whatever their vocabulary, read by what the values
// are: a position (_Pos, _SHIFT, _LSB, _POSITION, _S) with a mask (_Msk,
// _MASK, _BITS, _M), a width (_LENGTH, _V) or a high bit (_MSB); a shifted
// bit or a contiguous mask under a known register; the bitfields of a
// register union, also one in place in a structure (iodefine) or a PIC32
// NAMEbits union. Leading underscores (_X_SHIFT beside X) are not part of
// the name. Which part of NAME is the register is read from the header's
// structure: the members of its register structures under the structure's
// and its instances' names, its bitfield unions, the macros that declare a
// register (NAME_OFFSET, NAME_RESETVALUE, PERIPH_O_NAME, NAME_ADDR,
// NAME_REG and NAME_REG(i), MMIO32 and REG32 accessors, "#define NAME 0x04"
// over NAME_X fields), extern volatile objects, and comments that call a
// name a register. Without any of these, a register is the shortest prefix
// that names a field directly or, from its second part on, gathers fields
// that fit one register without overlapping.
//
// Under a field, NAME_0, NAME_1.. that are its bits one by one are those
// bits; other macros under it are its enumerated values, shifted into place
// or not as the header writes them (NAME_X_Val is unshifted); _DEFAULT and
// pico's _RESET are its reset value; "0b01..Meaning" lines in the comment
// above its macros (NXP) are named values too. Every macro family that
// could not be placed is named in one note.

#include <string>
#include <vector>

#include <wx/string.h>

#include "import/header/HeaderPreprocessor.h"
#include "profile/ImportedProfile.h"

namespace tessarin {

// INCLUDEDIRS: folders (-I DIR) where #include "..." and <...> are looked
// for after the header's own folder; nothing outside these and the
// header's folder is ever read.
// STREAM, when given, takes the profiles instead of the result.
ImportResult importHeaderFile(const wxString& path, const std::vector<std::string>& includeDirs = {},
                              const ProfileStream* stream = nullptr);

// The same from text already in memory; fileName only labels the notes.
// PLACE says where included files are looked for (nowhere by default).
ImportResult importHeaderText(std::string text, const std::string& fileName, const HeaderPlace& place = {},
                              const ProfileStream* stream = nullptr);

} // namespace tessarin
