#pragma once
// Profiles from the register macros of a C header, whichever of the
// styles vendors ship it is written in; the header itself tells which.
//
// Fields come from macro families: NAME_Pos with NAME_Msk (CMSIS, Nordic,
// ASF), NAME_LSB with NAME_BITS or NAME_MSB (pico), NAME_SHIFT with
// NAME_MASK (libopencm3, NXP), a shifted bit "#define NAME (1u << n)", and
// the bitfields of a register union ("struct { uint32_t EN:1; ... } bit;").
// Which part of NAME is the register is read from the header's structure:
// the members of its register structures under the structure's and its
// instances' names, its bitfield unions, the macros that declare a register
// (NAME_OFFSET, NAME_RESETVALUE, MMIO32 accessors) and comments that call a
// name a register. Without any of these, a register is the shortest prefix
// that names a field directly or, from its second part on, gathers fields
// that fit one register without overlapping.
//
// Under a field, NAME_0, NAME_1.. that are its bits one by one are those
// bits; other macros under it are its enumerated values, shifted into place
// or not as the header writes them (NAME_X_Val is unshifted). Every macro
// family that could not be placed is named in one note.

#include <string>
#include <vector>

#include <wx/string.h>

#include "import/header/HeaderPreprocessor.h"
#include "profile/ImportedProfile.h"

namespace tessarin {

// INCLUDEDIRS: folders (-I DIR) where #include "..." and <...> are looked
// for after the header's own folder; nothing outside these and the
// header's folder is ever read.
ImportResult importHeaderFile(const wxString& path, const std::vector<std::string>& includeDirs = {});

// The same from text already in memory; fileName only labels the notes.
// PLACE says where included files are looked for (nowhere by default).
ImportResult importHeaderText(std::string text, const std::string& fileName, const HeaderPlace& place = {});

} // namespace tessarin
