#pragma once
// A profile as the window ends up showing it: what each bit cell is called
// and whether it is hidden. decode and encode read profiles through this,
// so they name bits exactly as the window would.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileRules.h"

namespace tessarin {

struct BitView {
    wxString caption;      // the profile's label, else the default "1 << n"
    bool labelled = false; // the caption comes from the profile
    bool hidden = false;   // the cell is hidden once the profile is loaded
};

using ProfileView = std::array<BitView, kRegisterBits>;

// The caption a cell has when no profile names it.
wxString defaultCaption(int bit);

ProfileView viewOf(const ProfileLayout& layout);

// The set bits of a value, lowest first.
std::vector<int> setBits(std::uint32_t value);

struct BitLookup {
    std::optional<int> bit;
    std::string error; // when no single bit answers to the name
};

// A name is a caption (exactly as the profile writes it, default captions
// included) or a bit number 0..31. A caption wins over a number, since a
// profile may call a bit "8"; a caption shared by two bits is ambiguous.
BitLookup findBit(const ProfileView& view, const wxString& name);

} // namespace tessarin
