#pragma once
// One register value written the way decode and encode both print it, so
// that encode's output can be read back as decode's.

#include <cstdint>
#include <string>

namespace tspr {

// value 0x0000002A = 42 = 0b...
std::string valueLine(std::uint32_t value);

// "value":42,"hex":"0x0000002A","binary":"0b..." without the braces.
std::string valueJsonFields(std::uint32_t value);

// The same, appended: decode writes a million of them without a temporary.
void appendValueLine(std::string& out, std::uint32_t value);
void appendValueJsonFields(std::string& out, std::uint32_t value);

void appendDecimal(std::string& out, std::uint32_t value);
// 0x and DIGITS hex digits (more when the value needs them), upper case.
void appendHex(std::string& out, std::uint32_t value, int digits);

} // namespace tspr
