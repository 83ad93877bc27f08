#pragma once
// Profiles from a CMSIS-SVD device description: one per register, in a
// folder per peripheral.

#include <string>

#include <wx/string.h>

#include "profile/ImportedProfile.h"

namespace tessarin {

// Each profile carries the register's description, address, width, reset
// value and mask, access, and its fields with their access, side effects,
// descriptions and enumerated values; registers, fields and properties are
// inherited and derived as CMSIS-SVD says (derivedFrom, dim arrays, the
// registerPropertiesGroup). A register inside a cluster is CLUSTER_REGISTER
// in its peripheral's folder; one without fields shows all its bits. One-bit
// fields become captions, wider fields FIELD[0]..FIELD[n-1] from their low
// bit up, and bits no field covers are hidden. What cannot be mapped is
// noted: fields that do not fit, broken derivations, elements a profile has
// no place for (one note per kind), entities left unexpanded.
// The file is parsed as it is read, never held whole.
// STREAM, when given, takes the profiles as they are made, in place of the
// result: every place first, then each profile, never all held at once.
// One the import's budget stops before is planned but never taken.
ImportResult importSvdFile(const wxString& path, const ProfileStream* stream = nullptr);

// The same from text already in memory; fileName only labels the notes.
ImportResult importSvdText(const std::string& xml, const std::string& fileName,
                           const ProfileStream* stream = nullptr);

} // namespace tessarin
