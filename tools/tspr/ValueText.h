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

} // namespace tspr
