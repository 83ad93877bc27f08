/*
 * Formats a 64-bit value as hex, decimal and grouped binary, and joins the three into a text line
 * or a run of JSON fields. The append functions build each number in a fixed stack buffer and add
 * it to the caller's string, keeping what is already there; the two that return a string wrap
 * them.
 */
#include "ValueText.h"

#include <charconv>
#include <cstring>

namespace tspr {

namespace {

// 0b0000_..._1101, grouped by 4 bits, as formatBinaryBits writes it: a
// nibble at a time, as decode writes one per value of a stream.
void appendBinary(std::string& out, std::uint64_t value, int bits)
{
    // Four characters per row with no terminator, so rows are copied by length.
    static const char kNibbles[16][4] = {
        {'0', '0', '0', '0'}, {'0', '0', '0', '1'}, {'0', '0', '1', '0'}, {'0', '0', '1', '1'},
        {'0', '1', '0', '0'}, {'0', '1', '0', '1'}, {'0', '1', '1', '0'}, {'0', '1', '1', '1'},
        {'1', '0', '0', '0'}, {'1', '0', '0', '1'}, {'1', '0', '1', '0'}, {'1', '0', '1', '1'},
        {'1', '1', '0', '0'}, {'1', '1', '0', '1'}, {'1', '1', '1', '0'}, {'1', '1', '1', '1'},
    };
    // Prefix, 64 digits and the 15 underscores between 16 groups.
    char text[2 + 64 + 15];
    char* p = text;
    *p++ = '0';
    *p++ = 'b';
    // Highest nibble first: 0x2A in 8 bits gives 0b0010_1010. Bits above the width are dropped,
    // where appendHex would widen instead, and a width that is not a multiple of 4 rounds down.
    for (int nibble = (bits < 64 ? bits : 64) / 4 - 1; nibble >= 0; --nibble) {
        std::memcpy(p, kNibbles[(value >> (4 * nibble)) & 0xFu], 4);
        p += 4;
        if (nibble != 0)
            *p++ = '_';
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

} // namespace

void appendDecimal(std::string& out, std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
    char text[20];
    // Most values of a stream fit 32 bits, whose digits come cheaper.
    const auto end = value <= UINT32_MAX
                         ? std::to_chars(text, text + sizeof text, static_cast<std::uint32_t>(value)).ptr
                         : std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void appendHex(std::string& out, std::uint64_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    constexpr int kMost = 16;
    int used = 1;
    // The bound comes first because shifting a 64-bit value by 64 is undefined. Zero still counts
    // as one digit.
    while (used < kMost && (value >> (4 * used)) != 0)
        ++used;
    // For 8 digits, 0x2A uses 2 and is padded to 0x0000002A, while 0x123456789 uses 9 and shows
    // all of them.
    const int shown = digits > used ? (digits < kMost ? digits : kMost) : used;
    char text[2 + kMost];
    text[0] = '0';
    text[1] = 'x';
    for (int i = 0; i < shown; ++i)
        text[2 + i] = kDigits[(value >> (4 * (shown - 1 - i))) & 0xFu];
    out.append(text, static_cast<std::size_t>(2 + shown));
}

void appendJsonInteger(std::string& out, std::uint64_t value)
{
    // 9007199254740991 is written bare, 9007199254740992 in quotes.
    if (value <= kJsonExactLimit) {
        appendDecimal(out, value);
        return;
    }
    out += '"';
    appendDecimal(out, value);
    out += '"';
}

void appendValueLine(std::string& out, std::uint64_t value, int bits)
{
    out += "value ";
    appendHex(out, value, bits / 4);
    out += " = ";
    appendDecimal(out, value);
    out += " = ";
    appendBinary(out, value, bits);
}

// There is no leading or trailing comma either, so the caller can place other fields around these.
// Hex and binary are always strings, as JSON has no such number forms.
void appendValueJsonFields(std::string& out, std::uint64_t value, int bits)
{
    out += "\"value\":";
    appendJsonInteger(out, value);
    out += ",\"hex\":\"";
    appendHex(out, value, bits / 4);
    out += "\",\"binary\":\"";
    appendBinary(out, value, bits);
    out += '"';
}

std::string valueLine(std::uint64_t value, int bits)
{
    std::string line;
    appendValueLine(line, value, bits);
    return line;
}

std::string valueJsonFields(std::uint64_t value, int bits)
{
    std::string fields;
    appendValueJsonFields(fields, value, bits);
    return fields;
}

} // namespace tspr
