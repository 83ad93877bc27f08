#pragma once
// Profiles from a CMSIS-SVD device description: one per register, in a
// folder per peripheral.

#include <string>

#include <wx/string.h>

#include "ImportedProfile.h"

namespace tessarin {

// Single-bit fields become captions, wider fields FIELD[0]..FIELD[n-1] from
// their low bit up, and bits no field covers are hidden (so are bits above
// a register narrower than 32). Derived peripherals and registers take
// their base's registers or fields; dim arrays are expanded with their
// index in place of %s. Registers inside clusters, fields that overlap or
// do not fit, and registers without fields are noted, not guessed at.
ImportResult importSvdFile(const wxString& path);

// The same from text already in memory; fileName only labels the notes.
ImportResult importSvdText(const std::string& xml, const std::string& fileName);

} // namespace tessarin
