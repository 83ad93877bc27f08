#pragma once
// The numbers in a line of free text (a log, dmesg, a debugger's output), for
// decode --scan to annotate. A number is a word of its own: "0x" and hex
// digits; with unprefixed hex, a word of hex digits holding at least one
// decimal digit, so that words such as "add" or "be" stay words; otherwise
// a word of decimal digits. Parts of dotted numbers (times, versions,
// addresses such as 12.5 or 10.0.0.1) and numbers above LIMIT (what the
// profile's register holds) are passed over.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tspr {

struct FoundNumber {
    std::size_t end; // just past its last character: where its note goes
    std::uint64_t value;
};

std::vector<FoundNumber> findNumbers(std::string_view line, bool unprefixedHex, std::uint64_t limit);

} // namespace tspr
