#include "register/ValueText.h"

#include "text/DecimalConversion.h"
#include "text/Digits.h"
#include "text/HexText.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <cctype>

namespace tessarin {

namespace {

// Groups of exactly four digits of DIGITS, joined by single SEPARATORs,
// and more than one group: the form the window's hex field and binary line
// write. Nothing of the text may stand outside the groups.
bool isGroupedForm(const std::string& text, const char* digits, char separator)
{
    std::size_t groups = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (groups > 0) {
            if (text[i] != separator)
                return false;
            ++i;
        }
        std::size_t length = 0;
        while (i < text.size() && std::strchr(digits, text[i]) != nullptr) {
            ++length;
            ++i;
        }
        if (length != 4)
            return false;
        ++groups;
    }
    return groups > 1;
}

std::string trimmed(const wxString& text)
{
    std::string s = text.utf8_string();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start]))
        ++start;
    return s.substr(start);
}

ParsedValue parsedFrom(std::optional<std::uint64_t> value)
{
    ParsedValue result;
    if (value) {
        result.ok = true;
        result.value = *value;
    } else {
        result.error = "not a register value";
    }
    return result;
}

} // namespace

wxString copyHexText(std::uint64_t value, int widthBits)
{
    return formatFieldHex(value, widthBits);
}

wxString copyDecimalText(std::uint64_t value)
{
    return formatRegisterDecimal(value);
}

wxString copyBinaryText(std::uint64_t value, int widthBits)
{
    wxString bits = formatGroupedBinary(value, widthBits);
    bits.Replace(" ", "");
    return "0b" + bits;
}

ParsedValue parsePastedValue(const wxString& text, int bits)
{
    const std::string s = trimmed(text);
    // Before the decimal reading, which would take "8000_0041" as a
    // decimal number with a separator.
    if (isGroupedForm(s, "0123456789abcdefABCDEF", '_'))
        return parsedFrom(parseHexText(wxString::FromUTF8(s), bits));
    if (isGroupedForm(s, "01", ' ')) {
        std::string digits = s;
        digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
        return parsedFrom(digitsValue(digits, 2, registerLimit(bits)));
    }
    ParsedValue value = parseRegisterValue(s, false, bits);
    if (value.ok)
        return value;
    // Hex digits without a prefix read as the hex field reads them, but
    // only with a digit that no decimal number has.
    const bool hexLetter = std::any_of(s.begin(), s.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c));
    });
    if (hexLetter && !radixPrefix(s)) {
        if (const auto hex = parseHexText(wxString::FromUTF8(s), bits))
            return parsedFrom(hex);
    }
    return value;
}

} // namespace tessarin
