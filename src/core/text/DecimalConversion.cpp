#include "text/DecimalConversion.h"

#include "text/HexText.h"
#include "text/LeadingSign.h"

namespace tessarin {

namespace {

bool isDigit(wxUniChar c) { return c.GetValue() >= '0' && c.GetValue() <= '9'; }

} // namespace

std::optional<std::uint32_t> parseRegisterDecimal(const wxString& text)
{
    const auto [start, negative] = skipBlanksAndSign(text);
    auto it = start;
    const auto end = text.end();
    if (it == end || !isDigit(*it))
        return std::nullopt;

    constexpr std::uint64_t limit = UINT32_MAX;
    std::uint64_t value = 0;
    for (; it != end && isDigit(*it); ++it) {
        value = value * 10 + static_cast<std::uint64_t>(wxUniChar(*it).GetValue() - '0');
        // Stop growing once out of range; the digits still have to be walked
        // so that trailing garbage is told apart from an overflow.
        if (value > limit)
            value = limit + 1;
    }
    if (it != end || value > limit)
        return std::nullopt;

    const auto magnitude = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

wxString formatRegisterDecimal(std::uint32_t value)
{
    return wxString::Format("%lu", static_cast<unsigned long>(value));
}

wxString keptDecimalText(const wxString& text, const wxString& tidied)
{
    const auto value = parseRegisterDecimal(text);
    if (value)
        return parseRegisterDecimal(tidied) == value ? tidied : text;
    // Typed hex or binary has been the value all along; once the user
    // moves on, the field shows it as every other value, in decimal.
    if (const auto prefixed = parsePrefixedValue(text))
        return formatRegisterDecimal(*prefixed);
    return text;
}

} // namespace tessarin
