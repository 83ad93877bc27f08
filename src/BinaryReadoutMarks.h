#pragma once
// Marks on digits of the binary readout itself: set bits the profile
// hides, and bits that differ from a pinned reference. The digits stay the
// value's text (copied and read as before); only how they are drawn says
// more.

#include <cstdint>

class wxString;
class wxTextCtrl;

namespace tessarin::look {

// Shows TEXT in READOUT (as replaceText does) with the digits of RESERVED
// bits in an alarm colour and bold, and those of DIFFERING bits on a tint
// and underlined; every other digit plain.
void showMarkedBinary(wxTextCtrl& readout, const wxString& text, std::uint64_t reserved, std::uint64_t differing);

} // namespace tessarin::look
