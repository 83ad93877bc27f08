/*
 * Converts register values between text and 32-bit numbers. parseRegisterValue strips blanks,
 * picks the base from the prefix and then checks and adds up one character at a time, leaving at
 * the first fault with a message from failure. The two formatters write fixed-width text that the
 * parser accepts again.
 */
#include "RegisterValueParser.h"

#include "Digits.h"

#include <cstdio>

namespace tessarin {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isSeparator(char c)
{
    return c == '_' || c == '\'';
}

ParsedValue failure(std::string why)
{
    ParsedValue result;
    result.error = std::move(why);
    return result;
}

std::string quoted(char c)
{
    // A byte outside printable ASCII may be just one part of a UTF-8 character, so it is shown as
    // a code such as \xC3 instead of being copied into the message.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        return code;
    }
    return std::string("'") + c + "'";
}

} // namespace

ParsedValue parseRegisterValue(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return failure("empty value");
    if (text.front() == '-' || text.front() == '+')
        return failure("a register value has no sign");

    int base = 10;
    const char* baseName = "decimal";
    // Without a prefix the value is decimal, leading zeros included: "010" is ten.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        baseName = "hex";
        text.remove_prefix(2);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        baseName = "binary";
        text.remove_prefix(2);
    }
    if (text.empty())
        return failure(std::string("no digits after the ") + baseName + " prefix");

    // Wider than 64 bits never fits, so one overflow check covers any length.
    std::uint64_t value = 0;
    bool previousWasDigit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isSeparator(c)) {
            // Both neighbours must be digits of the current base, so "0x_FF", "1__0" and "12_" all
            // fail here, and "0b1_2" is reported as a misplaced separator, not as a bad digit.
            const bool nextIsDigit = i + 1 < text.size() && digitValue(text[i + 1]) >= 0 &&
                                     digitValue(text[i + 1]) < base;
            if (!previousWasDigit || !nextIsDigit)
                return failure("separator " + quoted(c) + " must stand between two digits");
            previousWasDigit = false;
            continue;
        }
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return failure("not a " + std::string(baseName) + " digit: " + quoted(c));
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next step, and times
        // 16 plus 15 stays far inside 64 bits.
        if (value > 0xFFFFFFFFu)
            return failure("larger than 32 bits (above 0xFFFFFFFF)");
        previousWasDigit = true;
    }

    ParsedValue result;
    result.ok = true;
    result.value = static_cast<std::uint32_t>(value);
    return result;
}

std::string formatHex32(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string formatBinary32(std::uint32_t value)
{
    std::string text = "0b";
    for (int bit = 31; bit >= 0; --bit) {
        text += (value >> bit) & 1u ? '1' : '0';
        // Groups of four are counted from bit 0, with no separator after the last: 5 ends in
        // "_0000_0101".
        if (bit % 4 == 0 && bit != 0)
            text += '_';
    }
    return text;
}

} // namespace tessarin
