/*
 * Writes register values as hex or binary text and reads such text back. The two grouped forms
 * share one routine that differs by bits per digit and separator, and the width sets a minimum
 * length without cutting the value. Of the readers, parseHexText scans the characters itself,
 * while parsePrefixedValue checks for a prefix and hands the rest of the work to
 * parseRegisterValue.
 */
#include "text/HexText.h"

#include "text/Digits.h"
#include "text/RegisterValueParser.h"

#include <algorithm>

namespace tessarin {

namespace {

bool isBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Digits needed to show `value` in a base of 2^bitsPerDigit, at least one.
int digitsFor(std::uint64_t value, int bitsPerDigit)
{
    int digits = 1;
    // The test against 64 must come first, as shifting a 64-bit value by 64 is undefined; it ends
    // the loop at 16 hex digits.
    while (bitsPerDigit * digits < 64 && (value >> (bitsPerDigit * digits)) != 0)
        ++digits;
    return digits;
}

wxString grouped(std::uint64_t value, int widthBits, int bitsPerDigit, wxUniChar separator)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Rounds up to whole digits, so 5 bits take two hex digits; the clamp gives a width of 0 one
    // digit.
    const int padded = (std::clamp(widthBits, 1, 64) + bitsPerDigit - 1) / bitsPerDigit;
    int digits = std::max(padded, digitsFor(value, bitsPerDigit));
    // Bits come in whole groups, as the hex digits they stand for.
    if (bitsPerDigit == 1)
        digits = (digits + 3) / 4 * 4;
    const std::uint64_t digitMask = (std::uint64_t{1} << bitsPerDigit) - 1;
    wxString text;
    text.reserve(static_cast<std::size_t>(digits + digits / 4));
    for (int i = digits - 1; i >= 0; --i) {
        text += kDigits[(value >> (i * bitsPerDigit)) & digitMask];
        // The index counts the digits still to come, so groups form from the right: five digits
        // come out as "1_2345", with no separator at the end.
        if (i > 0 && i % 4 == 0)
            text += separator;
    }
    return text;
}

} // namespace

wxString formatGroupedHex(std::uint64_t value, int widthBits)
{
    return grouped(value, widthBits, 4, '_');
}

wxString formatFieldHex(std::uint64_t value, int widthBits)
{
    const int digits = std::max((std::clamp(widthBits, 1, 64) + 3) / 4, digitsFor(value, 4));
    return wxString::Format("0x%0*llX", digits, static_cast<unsigned long long>(value));
}

wxString formatGroupedBinary(std::uint64_t value, int widthBits)
{
    return grouped(value, widthBits, 1, ' ');
}

std::optional<std::size_t> groupedBinaryDigit(const wxString& text, int bit)
{
    int digits = 0;
    for (std::size_t at = text.length(); at-- > 0;) {
        const wxUniChar c = text[at];
        if (c != '0' && c != '1')
            continue;
        // In "0010 1010" bit 4 is at index 3, because the blank at index 4 is not counted.
        if (digits++ == bit)
            return at;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> parseHexText(const wxString& text, int bits)
{
    const std::uint64_t limit = registerLimit(bits > 32 ? 64 : 32);
    auto it = text.begin();
    while (it != text.end() && isBlank(*it))
        ++it;
    // A 0 with no x behind it is left in place and read as an ordinary digit.
    if (it != text.end() && *it == '0') {
        auto next = it + 1;
        if (next != text.end() && (*next == 'x' || *next == 'X'))
            it = next + 1;
    }
    std::uint64_t value = 0;
    bool anyDigit = false;
    for (; it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (isBlank(c) || c == '_' || c == '\'')
            continue;
        const int digit = c.IsAscii() ? digitValue(static_cast<char>(c.GetValue())) : -1;
        if (digit < 0)
            return std::nullopt;
        // Compares the value and not the digit count, so leading zeros do not make a text too
        // long.
        if (value > (limit - static_cast<unsigned>(digit)) / 16)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
        anyDigit = true;
    }
    if (!anyDigit)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parsePrefixedValue(const wxString& text, bool* prefixed, int bits)
{
    const wxString trimmed = wxString(text).Trim(false);
    const bool hasPrefix = trimmed.length() >= 2 && trimmed[0] == '0' &&
                           wxString("xXbB").Find(trimmed[1]) != wxNOT_FOUND;
    // Set before the early return, so a caller can tell a missing prefix from a prefix with a bad
    // value behind it.
    if (prefixed)
        *prefixed = hasPrefix;
    if (!hasPrefix)
        return std::nullopt;
    const ParsedValue parsed = parseRegisterValue(trimmed.utf8_string(), false, bits);
    if (!parsed.ok)
        return std::nullopt;
    return parsed.value;
}

} // namespace tessarin
