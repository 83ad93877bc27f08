/*
 * Converts typed numbers to 64-bit values, and values back to padded hex or grouped binary text.
 * Both public parsers run through parseNumber, which trims blanks, refuses a sign, settles the
 * base and then adds the digits one by one. They differ in the limit, its refusal text and whether
 * bare digits may be hex. The first problem met ends the parse with its message in error and ok
 * still false.
 */
#include "text/RegisterValueParser.h"

#include "text/Digits.h"

#include <cstdio>
#include <utility>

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

std::string quoted(char c)
{
    // A byte outside printable ASCII is shown by its code, so a tab reads \x09; without the cast,
    // bytes from 0x80 up could compare as negative.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        return code;
    }
    return std::string("'") + c + "'";
}

// The digits of TEXT up to LIMIT; LIMIT names itself in the refusal.
ParsedWideValue parseNumber(std::string_view text, bool unprefixedHex, std::uint64_t limit, const char* tooLarge)
{
    ParsedWideValue result;
    auto failure = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return failure("empty value");
    if (text.front() == '-' || text.front() == '+')
        return failure("a register value has no sign");

    unsigned base = unprefixedHex ? 16 : 10;
    const char* baseName = unprefixedHex ? "hex" : "decimal";
    // Where unprefixed digits are hex, "0b" is two of them.
    const auto prefix = radixPrefix(text);
    // With unprefixedHex, "0b1" keeps all its characters and reads as 0xB1; without it, the same
    // text is binary 1.
    const bool prefixed = prefix && !(unprefixedHex && *prefix == 2);
    if (prefixed) {
        base = *prefix;
        baseName = base == 16 ? "hex" : "binary";
        text.remove_prefix(2);
        if (text.empty())
            return failure(std::string("no digits after the ") + baseName + " prefix");
    }

    // Any excess over LIMIT is refused before the next step, so the sum
    // never wraps however long the text is.
    std::uint64_t value = 0;
    bool previousWasDigit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isSeparator(c)) {
            // The -1 makes a separator at the end fail like a doubled one. One right after a
            // prefix, as in "0x_1", fails too, since no digit has been read yet.
            const int next = i + 1 < text.size() ? digitValue(text[i + 1]) : -1;
            if (!previousWasDigit || next < 0 || static_cast<unsigned>(next) >= base)
                return failure("separator " + quoted(c) + " must stand between two digits");
            previousWasDigit = false;
            continue;
        }
        const int digit = digitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return failure("not a " + std::string(baseName) + " digit: " + quoted(c));
        // This is value * base + digit > limit, rearranged so that nothing can overflow. For 32
        // bits in decimal, 429496729 may still take a 5, as (4294967295 - 5) / 10 is 429496729,
        // but not a 6, where the quotient drops to 429496728.
        if (value > (limit - static_cast<unsigned>(digit)) / base)
            return failure(tooLarge);
        value = value * base + static_cast<unsigned>(digit);
        previousWasDigit = true;
    }
    result.ok = true;
    result.value = value;
    return result;
}

} // namespace

ParsedValue parseRegisterValue(std::string_view text, bool unprefixedHex, int bits)
{
    const int width = bits >= 64 ? 64 : bits <= 32 ? 32 : bits;
    const std::string tooLarge = "larger than " + std::to_string(width) + " bits (above " +
                                 formatHexBits(registerLimit(width), width) + ")";
    const ParsedWideValue wide = parseNumber(text, unprefixedHex, registerLimit(width), tooLarge.c_str());
    ParsedValue result;
    result.ok = wide.ok;
    result.value = wide.value;
    result.error = wide.error;
    return result;
}

ParsedWideValue parseWideValue(std::string_view text)
{
    return parseNumber(text, false, UINT64_MAX, "larger than 64 bits");
}

std::string formatHex32(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string formatHexBits(std::uint64_t value, int bits)
{
    char text[24];
    // Rounds up to whole hex digits: 8 bits give 2, 33 bits give 9. The width is a minimum, so a
    // larger value is not cut.
    std::snprintf(text, sizeof text, "0x%0*llX", (bits + 3) / 4, static_cast<unsigned long long>(value));
    return text;
}

std::string formatBinary32(std::uint32_t value)
{
    return formatBinaryBits(value, 32);
}

std::string formatBinaryBits(std::uint64_t value, int bits)
{
    std::string text = "0b";
    for (int bit = bits - 1; bit >= 0; --bit) {
        text += (value >> bit) & 1u ? '1' : '0';
        // Groups count from the lowest bit, so a short one comes first: 0x2D in 6 bits gives
        // 0b10_1101.
        if (bit % 4 == 0 && bit != 0)
            text += '_';
    }
    return text;
}

} // namespace tessarin
