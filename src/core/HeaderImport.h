#pragma once
// Profiles from the bit macros of a C header, CMSIS style: NAME_Pos and
// NAME_Msk pairs, and single bits written "#define NAME (1u << n)".

#include <string>

#include <wx/string.h>

#include "ImportedProfile.h"

namespace tessarin {

// A macro name without its suffix is split at its last underscore into
// register and field: UARTX_CR_TE_Pos is field TE of register UARTX_CR,
// which becomes the profile UARTX_CR. Wider fields are named FIELD[0]..
// from their low bit up; bits no macro names are hidden. "#define NAME
// NAME_Msk" aliases are taken as the field they name. Every other #define
// with a value is noted as not mapped; function-like macros and defines
// without a value (include guards) describe no bits and are passed over.
ImportResult importHeaderFile(const wxString& path);

// The same from text already in memory; fileName only labels the notes.
ImportResult importHeaderText(const std::string& text, const std::string& fileName);

} // namespace tessarin
