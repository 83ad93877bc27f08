#pragma once
// Which typed keys the decimal field takes, and what it says of one it
// refuses. The field reads a whole number up to 4294967295, or, once its
// text starts with 0x or 0b, hex or binary digits up to 32 bits, as a paste
// into it is read. No windows here, so the rule is tested without a display.

#include <wx/string.h>

namespace tessarin {

struct TypedKey {
    bool accepted = true;
    wxString refusal; // why the key was refused, for the field's tooltip
};

// The largest value the field takes in a register of BITS bits (32 or 64),
// as its refusals name it.
wxString largestDecimal(int bits = 32);

// KEY typed at POS into TEXT, the field's text without the selection the
// key replaces. Decimal text takes the digits 0 to 9 while its value stays
// within BITS bits (32, or 64 for a 64-bit register); a 0 at the start takes
// x or b after it, and then the text takes that base's digits, '_' or '\''
// after a digit, up to 0xFFFFFFFF (or 16 F's).
// Text a paste left that is no value yet takes the digits of its form, so
// it can be mended by typing; the field marks it until it is a value.
TypedKey judgeDecimalFieldKey(const wxString& text, int pos, wxUniChar key, int bits = 32);

// Text that is no value yet but one on its way as it is typed: 0x or 0b
// with no digit after it yet, or a separator waiting for its digit.
bool isPrefixedValueOnItsWay(const wxString& text, int bits = 32);

} // namespace tessarin
