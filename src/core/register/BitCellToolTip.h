#pragma once
// What hovering over a bit cell tells: which bit it is, what it weighs,
// its whole caption (the label may cut it short) and the field it belongs
// to with that field's value and meaning, so no datasheet lookup is needed.

#include <wx/string.h>

namespace tessarin {

class RegisterModel;

// Several lines: "bit 17", "weight 0x00020000 = 131072", the caption, then
// one line per field that holds the bit, e.g. "MODE [5:4] = 0x2 = 2: FAST".
wxString bitCellToolTip(const RegisterModel& reg, int bit);

} // namespace tessarin
