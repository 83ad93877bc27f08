#pragma once
// Profile text that reads back, through the window's own reader, as exactly
// the captions, hidden bits and register description it was made from.

#include <array>
#include <string>
#include <vector>

#include "profile/ImportedProfile.h"

namespace tessarin {

// The per-bit captions a plain reader shows for the fields: NAME for a
// one-bit field, NAME[0].. from the low bit up for a wider one. Where fields
// overlap, a one-bit field names its bit, as the window calls the cell;
// else the earlier field in the description does.
std::array<std::string, kMaxRegisterBits> fieldCaptions(const RegisterDescription& reg);

// UTF-8, LF line ends: the comments, the [Register] section and one
// [Field NAME] section per field in ascending low bit, then every bit:
// captioned bits (the profile's caption, else the field's) are labelled and
// shown; the other bits below the width are shown with their default
// caption when the register has neither fields nor captions, else hidden;
// bits at or above the width are hidden. A 64-bit register's bits 32..63
// follow in [Cell N] sections: a caption where the reader would not give
// the bit that name from its fields, and hidden runs as one section.
// Line breaks and other control characters in a caption or comment become
// blanks, since a line break would start a new line the loader reads as
// something else; descriptions fold every run of blanks into one.
std::string profileText(const ImportedProfile& profile);

// profileText made to be one the reader takes: a text whose line would
// pass the reader's line limit is shortened, ending in "…"; a profile whose
// file would pass its size limit loses, as far as needed, the descriptions
// of its enumerated values, then those of its fields, then enumerated values
// and at last fields from the end. PROFILE is changed to what was written;
// NOTES gets one line for each kind of change, naming what and how much.
std::string readableProfileText(ImportedProfile& profile, std::vector<std::string>& notes);

} // namespace tessarin
