#pragma once
// What hovering over a bit cell tells: which bit it is, what it weighs,
// its whole caption (the label may cut it short) and the field it belongs
// to with that field's value and meaning, so no datasheet lookup is needed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

namespace tessarin {

class RegisterModel;

// The parts tooltips share, made once: a cell's first lines until the next
// load or unload, a field's line once per value (a 24-bit field's value is
// in 24 tooltips, and a press would otherwise write it 24 times).
class ToolTipParts
{
public:
    // After a load or unload: every part is made anew.
    void clear();

private:
    friend wxString bitCellToolTip(const RegisterModel&, int, ToolTipParts*);
    struct FieldLine {
        bool made = false;
        std::uint64_t value = 0;
        wxString text;
    };
    std::vector<wxString> m_heads;     // by bit; empty until made
    std::vector<FieldLine> m_fieldLines; // by field
};

// Several lines: "bit 17", "weight 0x00020000 = 131072", the caption, then
// one line per field that holds the bit, e.g. "MODE [5:4] = 0x2 = 2: FAST".
// PARTS, when given, keeps what the tooltips of one layout share.
wxString bitCellToolTip(const RegisterModel& reg, int bit, ToolTipParts* parts = nullptr);

} // namespace tessarin
