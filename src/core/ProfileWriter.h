#pragma once
// Profile text that reads back, through the window's own reader, as exactly
// the captions and hidden bits it was made from.

#include <string>

#include "ImportedProfile.h"

namespace tessarin {

// UTF-8, LF line ends, every bit written out: a label, or Enabled=false.
// Line breaks and other control characters in a caption or comment become
// blanks, since a line break would start a new line the loader reads as
// something else.
std::string profileText(const ImportedProfile& profile);

} // namespace tessarin
