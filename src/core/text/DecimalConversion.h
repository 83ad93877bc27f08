#pragma once
// Text <-> register value rules of the decimal field. No windows here, so
// the rules can be tested (and fuzzed) without a display.

#include <cstdint>
#include <optional>

#include <wx/string.h>

namespace tessarin {

// Reads the decimal field's text the way the C library's wcstoul does with
// base 10, but held to the register's BITS (32 whatever the width of
// unsigned long, or 64 for a 64-bit register): leading white space and one
// sign are accepted, nothing may follow the digits, a value above
// 4294967295 (18446744073709551615) fails and "-" negates modulo 2^BITS.
std::optional<std::uint64_t> parseRegisterDecimal(const wxString& text, int bits = 32);

// The field's canonical form: digits only, no sign, grouping or leading zeros.
wxString formatRegisterDecimal(std::uint64_t value);

// What the field keeps when the toolkit offers to tidy `text` into `tidied`
// as it loses the focus: the tidy form only when both read as the same
// value, and the decimal form of a value typed as 0x hex or 0b binary. Text
// that is no value stays as it is, so what the user pasted is neither
// dropped nor turned into a number without a word.
wxString keptDecimalText(const wxString& text, const wxString& tidied, int bits = 32);

} // namespace tessarin
