#include "text/DecimalConversion.h"

#include "text/HexText.h"
#include "text/LeadingSign.h"
#include "text/RegisterValueParser.h"

namespace tessarin {

namespace {

bool isDigit(wxUniChar c) { return c.GetValue() >= '0' && c.GetValue() <= '9'; }

} // namespace

std::optional<std::uint64_t> parseRegisterDecimal(const wxString& text, int bits)
{
    const auto [start, negative] = skipBlanksAndSign(text);
    auto it = start;
    const auto end = text.end();
    if (it == end || !isDigit(*it))
        return std::nullopt;

    const std::uint64_t limit = registerLimit(bits > 32 ? 64 : 32);
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (; it != end && isDigit(*it); ++it) {
        const auto digit = static_cast<std::uint64_t>(wxUniChar(*it).GetValue() - '0');
        // Stop growing once out of range; the digits still have to be walked
        // so that trailing garbage is told apart from an overflow.
        if (tooLarge || value > (limit - digit) / 10)
            tooLarge = true;
        else
            value = value * 10 + digit;
    }
    if (it != end || tooLarge)
        return std::nullopt;
    return negative ? (0u - value) & limit : value;
}

wxString formatRegisterDecimal(std::uint64_t value)
{
    return wxString::Format("%llu", static_cast<unsigned long long>(value));
}

wxString keptDecimalText(const wxString& text, const wxString& tidied, int bits)
{
    const auto value = parseRegisterDecimal(text, bits);
    if (value)
        return parseRegisterDecimal(tidied, bits) == value ? tidied : text;
    // Typed hex or binary has been the value all along; once the user
    // moves on, the field shows it as every other value, in decimal.
    if (const auto prefixed = parsePrefixedValue(text, nullptr, bits))
        return formatRegisterDecimal(*prefixed);
    return text;
}

} // namespace tessarin
