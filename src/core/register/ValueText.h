#pragma once
// The register value as text for other programs: what Copy puts on the
// clipboard and what Paste takes from it.

#include <cstdint>

#include <wx/string.h>

#include "text/RegisterValueParser.h"

namespace tessarin {

// "0x8000_0041" without the groups: "0x80000041", padded to WIDTHBITS
// as the hex field pads (more digits when the value needs them).
wxString copyHexText(std::uint64_t value, int widthBits);
// "2147483713".
wxString copyDecimalText(std::uint64_t value);
// "0b" and the bits, padded as the binary line pads, without its blanks,
// so that C++14 and C23 compilers take it as written.
wxString copyBinaryText(std::uint64_t value, int widthBits);

// A value in any form the window shows or takes: decimal, 0x hex and 0b
// binary as the decimal field reads them ('_' or '\'' between digits,
// blanks around); the hex field's own form, hex digits in groups of four
// joined by '_' ("8000_0041") or with any digit A-F ("dead beef"); and the
// binary line's form, groups of four 0/1 digits apart by blanks ("0010
// 1010"). Digits alone are decimal, as the decimal field reads them. Up to
// BITS bits: 32, or 64 for a 64-bit register.
ParsedValue parsePastedValue(const wxString& text, int bits = 32);

} // namespace tessarin
