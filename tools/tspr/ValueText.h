#pragma once
// One register value written the way decode and encode both print it, so
// that encode's output can be read back as decode's. A value is written in
// BITS bits: 32 for a profile of 32 bits or fewer (8 hex digits, as always),
// 64 for a 64-bit profile (16 hex digits).

#include <cstdint>
#include <string>

namespace tspr {

// value 0x0000002A = 42 = 0b...
std::string valueLine(std::uint64_t value, int bits);

// "value":42,"hex":"0x0000002A","binary":"0b..." without the braces.
std::string valueJsonFields(std::uint64_t value, int bits);

// The same, appended: decode writes a million of them without a temporary.
void appendValueLine(std::string& out, std::uint64_t value, int bits);
void appendValueJsonFields(std::string& out, std::uint64_t value, int bits);

void appendDecimal(std::string& out, std::uint64_t value);
// 0x and DIGITS hex digits (more when the value needs them), upper case.
void appendHex(std::string& out, std::uint64_t value, int digits);

// The largest integer every JSON reader holds exactly: JavaScript's
// JSON.parse and jq before 1.7 read numbers as doubles.
constexpr std::uint64_t kJsonExactLimit = (std::uint64_t{1} << 53) - 1;
// VALUE as a JSON number up to kJsonExactLimit, above it as a string of its
// decimal digits, so that no reader rounds it silently.
void appendJsonInteger(std::string& out, std::uint64_t value);

} // namespace tspr
