/*
 * Judges a key press by building the text it would leave and testing that, so a key typed mid-text
 * is weighed like one at the end. A result starting with 0x or 0b goes to judgePrefixed, which
 * scans the text before and after the key with prefixedShape; other text is tested through
 * parseRegisterDecimal. In both forms, text that was already no value is treated more leniently.
 * Nothing is remembered between keys, and a default TypedKey means accepted.
 */
#include "text/DecimalFieldKeys.h"

#include "text/DecimalConversion.h"
#include "text/Digits.h"
#include "text/RegisterValueParser.h"
#include "text/VisibleText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarin {

wxString largestDecimal(int bits)
{
    return formatRegisterDecimal(registerLimit(bits > 32 ? 64 : 32));
}

namespace {

bool isDecimalDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool isSeparator(wxUniChar c)
{
    return c == '_' || c == '\'';
}

int digitIn(wxUniChar c, unsigned base)
{
    // The ASCII test comes before the narrowing to char: otherwise U+0130 could be cut down to
    // 0x30 and pass as the digit 0.
    const int digit = c.IsAscii() ? digitValue(static_cast<char>(c.GetValue())) : -1;
    return digit >= 0 && static_cast<unsigned>(digit) < base ? digit : -1;
}

// The base the text's 0x or 0b names, or none.
std::optional<unsigned> prefixBase(const wxString& text)
{
    // The view borrows a temporary buffer that lives until this statement ends; the result is a
    // plain number, so nothing points into it afterwards.
    return radixPrefix(std::string_view(text.utf8_str()));
}

wxString quotedKey(wxUniChar key)
{
    return wxString::FromUTF8("\u201C") + visibleText(wxString(key)) + wxString::FromUTF8("\u201D refused: ");
}

wxString whatTheFieldTakes(int bits)
{
    return "the field takes decimal digits (0 to " + largestDecimal(bits) +
           "), or 0x for hex or 0b for binary at its start.";
}

wxString whatThePrefixTakes(unsigned base)
{
    return base == 16 ? wxString("after 0x the field takes hex digits, 0 to 9 and A to F.")
                      : wxString("after 0b the field takes the binary digits 0 and 1.");
}

TypedKey refused(wxUniChar key, const wxString& why)
{
    return {false, quotedKey(key) + why};
}

enum class Shape { Value, Incomplete, BadChar, BadSeparator, TooLarge };

// The text after its prefix: digits of BASE with separators after digits;
// "0x" alone and a trailing separator are a value on its way.
Shape prefixedShape(const wxString& text, unsigned base, int bits)
{
    const std::uint64_t limit = registerLimit(bits > 32 ? 64 : 32);
    std::uint64_t value = 0;
    bool previousWasDigit = false;
    bool anyDigit = false;
    // Starts behind the two prefix characters, so callers must have found a prefix first. No digit
    // has been seen yet, which makes "0x_" a BadSeparator, as is the second mark in "0x1__2".
    for (std::size_t i = 2; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (isSeparator(c)) {
            if (!previousWasDigit)
                return Shape::BadSeparator;
            previousWasDigit = false;
            continue;
        }
        const int digit = digitIn(c, base);
        if (digit < 0)
            return Shape::BadChar;
        // The bound is rearranged so that nothing overflows. For 32 bits in base 16, 0xFFFFFFF
        // followed by F still fits, while 0x10000000 followed by 0 is TooLarge.
        if (value > (limit - static_cast<unsigned>(digit)) / base)
            return Shape::TooLarge;
        value = value * base + static_cast<unsigned>(digit);
        previousWasDigit = anyDigit = true;
    }
    return anyDigit && previousWasDigit ? Shape::Value : Shape::Incomplete;
}

TypedKey judgePrefixed(const wxString& before, const wxString& after, unsigned base, wxUniChar key, int bits)
{
    const int width = bits > 32 ? 64 : 32;
    // A pasted text that is already no value: a digit of its base is taken,
    // so the user can mend it without deleting first.
    const Shape was = prefixBase(before) == base ? prefixedShape(before, base, bits) : Shape::Value;
    // With a broken old text the new one is not measured, since its fault need not come from this
    // key. A text without this base's prefix counts as Value, so the x that turns "0" into "0x"
    // goes on to the switch.
    if (was != Shape::Value && was != Shape::Incomplete) {
        if (digitIn(key, base) >= 0 || isSeparator(key))
            return {};
        return refused(key, whatThePrefixTakes(base));
    }
    switch (prefixedShape(after, base, bits)) {
    case Shape::Value:
    // Incomplete has to pass, or neither "0x" nor "0xFF_" could be typed on the way to a longer
    // value.
    case Shape::Incomplete:
        return {};
    case Shape::BadSeparator:
        return refused(key, "'_' and '\\'' go between two digits.");
    case Shape::TooLarge:
        return refused(key, after + wxString::Format(" would be more than %d bits (above ", width) +
                                (base == 16 ? wxString(formatHexBits(registerLimit(width), width))
                                            : wxString::Format("%d ones", width)) +
                                ").");
    case Shape::BadChar:
        break;
    }
    return refused(key, whatThePrefixTakes(base));
}

} // namespace

bool isPrefixedValueOnItsWay(const wxString& text, int bits)
{
    const auto base = prefixBase(text);
    return base && prefixedShape(text, *base, bits) == Shape::Incomplete;
}

TypedKey judgeDecimalFieldKey(const wxString& text, int pos, wxUniChar key, int bits)
{
    // A position outside the text is pulled to its nearest end, so the insert below stays in
    // range.
    const std::size_t at = static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(text.length())));
    wxString after = text;
    after.insert(at, wxString(key));

    // The new text is tested before the old one, because the key itself may complete the prefix.
    if (const auto base = prefixBase(after))
        return judgePrefixed(text, after, *base, key, bits);
    // Reached when the key breaks up or displaces the prefix, as 5 typed at the front of "0x1F"
    // does by giving "50x1F".
    if (prefixBase(text))
        return refused(key, "0x and 0b stay at the start of the field.");
    if (!isDecimalDigit(key))
        return refused(key, whatTheFieldTakes(bits));
    // Text that is no number (a paste left it) takes digits: they may be
    // what mends it.
    if (!text.empty() && !parseRegisterDecimal(text, bits))
        return {};
    if (!parseRegisterDecimal(after, bits)) {
        // Tells an overflow from a misplaced digit: 0 after 4294967295 gets the message with the
        // largest value, while 3 before "-5" gives "3-5" and the general one.
        const bool onlyDigits = std::all_of(after.begin(), after.end(), [](wxUniChar c) { return isDecimalDigit(c); });
        if (onlyDigits)
            return refused(key, after + " would pass " + largestDecimal(bits) + ", the largest value the register holds.");
        return refused(key, whatTheFieldTakes(bits));
    }
    return {};
}

} // namespace tessarin
