#include "ValueText.h"

#include <charconv>

namespace tspr {

namespace {

// 0b0000_..._1101, grouped by 4 bits, as formatBinary32 writes it.
void appendBinary(std::string& out, std::uint32_t value)
{
    char text[2 + 32 + 7];
    char* p = text;
    *p++ = '0';
    *p++ = 'b';
    for (int bit = 31; bit >= 0; --bit) {
        *p++ = (value >> bit) & 1u ? '1' : '0';
        if (bit % 4 == 0 && bit != 0)
            *p++ = '_';
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

} // namespace

void appendDecimal(std::string& out, std::uint32_t value)
{
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

void appendHex(std::string& out, std::uint32_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char text[8];
    int used = 0;
    do {
        text[used++] = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0 && used < 8);
    out += "0x";
    for (int i = used; i < digits && i < 8; ++i)
        out += '0';
    while (used > 0)
        out += text[--used];
}

void appendValueLine(std::string& out, std::uint32_t value)
{
    out += "value ";
    appendHex(out, value, 8);
    out += " = ";
    appendDecimal(out, value);
    out += " = ";
    appendBinary(out, value);
}

void appendValueJsonFields(std::string& out, std::uint32_t value)
{
    out += "\"value\":";
    appendDecimal(out, value);
    out += ",\"hex\":\"";
    appendHex(out, value, 8);
    out += "\",\"binary\":\"";
    appendBinary(out, value);
    out += '"';
}

std::string valueLine(std::uint32_t value)
{
    std::string line;
    appendValueLine(line, value);
    return line;
}

std::string valueJsonFields(std::uint32_t value)
{
    std::string fields;
    appendValueJsonFields(fields, value);
    return fields;
}

} // namespace tspr
