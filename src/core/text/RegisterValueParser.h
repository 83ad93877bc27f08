#pragma once
// Register values as people write them in logs, datasheets and source:
// decimal, 0x hex or 0b binary, with '_' or '\'' between digits. Shared by
// the command line's decode and anything else that reads a typed value.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarin {

// The largest value a register of BITS bits (8 to 64) holds.
constexpr std::uint64_t registerLimit(int bits)
{
    return bits >= 64 ? UINT64_MAX : (std::uint64_t{1} << (bits < 1 ? 1 : bits)) - 1;
}

struct ParsedValue {
    bool ok = false;
    std::uint64_t value = 0;
    std::string error; // why the text is not a value, when !ok
};

// Blanks around the value are allowed (a line from a pipe may end in CR);
// a sign, a separator that is not between two digits and anything above
// what BITS bits hold (0xFFFFFFFF by default) are not. Unprefixed digits are
// decimal, or hex when unprefixedHex is set (register dumps print them so);
// then "0x" may still be written, and "0b" is hex digits, not a prefix.
ParsedValue parseRegisterValue(std::string_view text, bool unprefixedHex = false, int bits = 32);

struct ParsedWideValue {
    bool ok = false;
    std::uint64_t value = 0;
    std::string error;
};

// The same forms up to 64 bits, for addresses.
ParsedWideValue parseWideValue(std::string_view text);

std::string formatHex32(std::uint32_t value);    // 0x0000ABCD
std::string formatBinary32(std::uint32_t value); // 0b0000_..._1101, grouped by 4 bits
// The same padded to BITS bits: a 64-bit register's value shows all 16 digits.
std::string formatHexBits(std::uint64_t value, int bits);
std::string formatBinaryBits(std::uint64_t value, int bits);

} // namespace tessarin
