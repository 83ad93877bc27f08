#pragma once
// Digits of a written number in base 2 to 16, as the importers and the value
// parser read them; each decides its own prefixes, signs and separators.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarin {

// 0-9, a-f, A-F as their values; -1 for anything else.
int digitValue(char c);

// The value of DIGITS in BASE, or nothing when one of them is no digit of
// the base, there are none, or the value would pass LIMIT.
std::optional<std::uint64_t> digitsValue(std::string_view digits, unsigned base,
                                         std::uint64_t limit = UINT64_MAX);

// The base a leading "0x"/"0X" (16) or "0b"/"0B" (2) names; nothing when
// TEXT starts with neither. What may follow the prefix is the caller's rule.
std::optional<unsigned> radixPrefix(std::string_view text);

} // namespace tessarin
