#pragma once
// A profile as the window ends up showing it: what each bit cell is called
// and whether it is hidden. decode and encode read profiles through this,
// so they name bits exactly as the window would.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileRules.h"

namespace tessarin {

// The characters of a caption a bit cell shows whole at the desktop's
// default font: the caption label of a cell in the window as it opens is
// 136 px wide, and 15 capitals and digits fit in it at GTK's default font
// (14 to 16, as the letters are wide or narrow). A longer caption ends in an
// ellipsis; its tooltip gives it whole.
constexpr std::size_t kCaptionCharsShown = 15;

struct BitView {
    wxString caption;      // the name of its one-bit field, else its label, else the default "1 << n"
    bool labelled = false; // the caption comes from the profile
    bool fromField = false; // the caption is a one-bit field's name (or NAME[i] above bit 31)
    std::size_t captionLine = 0; // 1-based line that gave it (the field's header or the Label= line), 0 for a default
    bool hidden = false;   // the cell is hidden once the profile is loaded
};

// By bit, 0..63; bits 32..63 matter only to a 64-bit register.
using ProfileView = std::array<BitView, kMaxRegisterBits>;

// The caption a cell has when no profile names it.
wxString defaultCaption(int bit);

// Where the profile describes a field of one bit, the bit's cell is called
// by the field's name, so the cells and the field list say the same; the
// first such field in file order names it, as the first of overlapping
// fields carries the captions in an import. A bit without one keeps the
// caption its Label= lines give, as a profile without fields always did.
// Bits 32..63, which no Label= line can name, take a [Cell N] caption, else
// NAME[i] from a wider field over them (i its weight in the field).
ProfileView viewOf(const ProfileLayout& layout);

// The set bits of a value, lowest first.
std::vector<int> setBits(std::uint64_t value);

} // namespace tessarin
