#pragma once
// The register value as hex and binary text for the window: padded to the
// register's width and grouped by four digits so long values read at a
// glance, and hex as people type or paste it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include <wx/string.h>

namespace tessarin {

// Upper-case hex digits, zero-padded to `widthBits` (more digits when the
// value needs them, so nothing set is ever hidden), grouped by four from
// the right with '_': "0000_002A". The '_' keeps the value one word, so a
// double click selects all of it.
wxString formatGroupedHex(std::uint64_t value, int widthBits);

// One field's value as the field list, the cell tooltips and tspr show
// it: "0x" and upper-case digits, padded to the field's width ("0x05" for
// 5 in an 8-bit field, "0x1" in a one-bit one).
wxString formatFieldHex(std::uint64_t value, int widthBits);

// Most significant bit first, padded like the hex form, groups of four
// bits apart by a blank: "0010 1010".
wxString formatGroupedBinary(std::uint64_t value, int widthBits);

// Where bit BIT's digit stands in TEXT, a value formatGroupedBinary wrote:
// digits counted from the right, the group blanks skipped. Nothing when the
// text has fewer digits.
std::optional<std::size_t> groupedBinaryDigit(const wxString& text, int bit);

// Hex digits with an optional leading 0x; blanks, '_' and '\'' may stand
// anywhere for grouping. Nothing when the text names no value up to
// 0xFFFFFFFF, or what BITS bits hold (no digits, a stray character, too
// large).
std::optional<std::uint64_t> parseHexText(const wxString& text, int bits = 32);

// A value the decimal field can take beside its own decimal text: text that
// starts with 0x or 0b (after blanks) read as hex or binary. Nothing for
// text without such a prefix, and for a prefix followed by no value;
// `prefixed` tells the two apart.
std::optional<std::uint64_t> parsePrefixedValue(const wxString& text, bool* prefixed = nullptr, int bits = 32);

} // namespace tessarin
