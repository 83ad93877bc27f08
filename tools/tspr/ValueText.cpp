#include "ValueText.h"

#include <charconv>

namespace tspr {

namespace {

// 0b0000_..._1101, grouped by 4 bits, as formatBinaryBits writes it.
void appendBinary(std::string& out, std::uint64_t value, int bits)
{
    char text[2 + 64 + 15];
    char* p = text;
    *p++ = '0';
    *p++ = 'b';
    for (int bit = bits - 1; bit >= 0; --bit) {
        *p++ = (value >> bit) & 1u ? '1' : '0';
        if (bit % 4 == 0 && bit != 0)
            *p++ = '_';
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

} // namespace

void appendDecimal(std::string& out, std::uint64_t value)
{
    char text[20];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void appendHex(std::string& out, std::uint64_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    constexpr int kMost = 16;
    char text[kMost];
    int used = 0;
    do {
        text[used++] = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0 && used < kMost);
    out += "0x";
    for (int i = used; i < digits && i < kMost; ++i)
        out += '0';
    while (used > 0)
        out += text[--used];
}

void appendJsonInteger(std::string& out, std::uint64_t value)
{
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
