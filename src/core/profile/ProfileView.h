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

} // namespace tessarin
