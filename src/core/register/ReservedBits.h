#pragma once
// Set bits that the profile hides, told where the value is read. A hidden
// bit is one the documentation reserves: set, it is worth a look, unless the
// documented reset value sets it too. tspr decode and the window tell it by
// this one rule.

#include <cstdint>

#include <wx/string.h>

#include "profile/RegisterDescription.h"

namespace tessarin {

struct ReservedBits {
    std::uint64_t set = 0;     // hidden bits that are set
    std::uint64_t asReset = 0; // of those, the ones the reset value sets as well
    // The ones that are a finding: set, and not as at reset.
    std::uint64_t findings() const { return set & ~asReset; }
};

ReservedBits reservedBits(const RegisterDescription& reg, std::uint64_t hidden, std::uint64_t value);

// Bit numbers lowest first: "6, 31".
wxString bitNumberList(std::uint64_t bits);

// "reserved bits set: 6, 31", with "(31 as at reset)" after the ones the
// reset value sets too; empty when none is set.
wxString reservedBitsNote(const ReservedBits& reserved);

// What a load did to set bits its profile hides: "loading the profile
// cleared reserved bits 6, 31"; empty when it cleared none.
wxString clearedOnLoadNote(std::uint64_t cleared);

// What a 64-bit value lost when the register became 32 bits again (an
// unload, or a narrower profile): its upper half, as hex. Empty for none.
wxString droppedUpperHalfNote(std::uint64_t dropped);

} // namespace tessarin
