/*
 * Keeps a row of bit cells and a line of text in step, in both directions. Presses, all-on and
 * profile loads change the cells first, and recalc() then writes their sum to the text; text from
 * outside goes through setFieldText(), which spreads the parsed number over the cells. Text that
 * names no value replaces only the field, so the two can differ until the next recalc() or valid
 * text.
 */
#include "ReferenceModel.h"

#include <cctype>

namespace model_check {

namespace {

constexpr std::uint64_t kMax = 0xFFFFFFFFu;

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// atoi: blanks, one sign, digits up to the first non-digit; no digits is 0.
// Header numbers in the tests stay far from overflow, which atoi leaves open.
long long cAtoi(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && isCSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long value = 0;
    // The cap is tested before each digit is taken, so value stays below 10000000000 and later
    // digits are ignored.
    for (; i < s.size() && isDigit(s[i]) && value < 1000000000LL; ++i)
        value = value * 10 + (s[i] - '0');
    return negative ? -value : value;
}

std::string asciiLower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

RegisterModel::RegisterModel()
{
    resetCaptions();
}

std::string RegisterModel::defaultCaption(int bit)
{
    return "1 << " + std::to_string(bit);
}

std::uint32_t RegisterModel::value() const
{
    std::uint32_t total = 0;
    for (int n = 0; n < kBits; ++n)
        if (isSet(n))
            total |= std::uint32_t{1} << n;
    return total;
}

// Unlike cAtoi(), this needs the whole text to be a number: "12 " and "7a" give no value.
std::optional<std::uint32_t> RegisterModel::convert(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Tested after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot overflow 64 bits.
        if (value > kMax)
            return std::nullopt;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    // A minus wraps modulo 2^32: "-1" gives 4294967295 and "-4294967295" gives 1.
    return negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

void RegisterModel::spread(std::uint32_t value)
{
    for (int n = 0; n < kBits; ++n)
        m_cells[index(n)].set = ((value >> n) & 1u) != 0;
}

void RegisterModel::recalc()
{
    // The decimal text converts back to the same number, so the spread inside setFieldText()
    // leaves the cells as they were.
    setFieldText(std::to_string(value()));
}

void RegisterModel::resetCaptions()
{
    for (int n = 0; n < kBits; ++n)
        m_cells[index(n)].caption = defaultCaption(n);
}

void RegisterModel::press(int bit)
{
    m_cells[index(bit)].set = !m_cells[index(bit)].set;
    recalc();
}

void RegisterModel::allOn()
{
    // Hidden cells keep their state here, whereas allOff() clears them too, since its "0" is
    // spread over all cells.
    for (Cell& cell : m_cells)
        if (!cell.hidden)
            cell.set = true;
    recalc();
}

void RegisterModel::allOff()
{
    setFieldText("0");
}

void RegisterModel::setFieldText(const std::string& text, bool typed)
{
    if (text.empty()) {
        m_field = "0";
        spread(0);
        return;
    }
    // A pasted 0x... or 0b... names a value, which the field then shows in
    // decimal; with a prefix and no value it stays as text that is no value.
    std::size_t start = 0;
    while (start < text.size() && isCSpace(text[start]))
        ++start;
    if (text.size() >= start + 2 && text[start] == '0' &&
        std::string("xXbB").find(text[start + 1]) != std::string::npos) {
        // Stored first, so the early return in the loop leaves the text in the field and the cells
        // untouched.
        m_field = text;
        const int base = (text[start + 1] == 'x' || text[start + 1] == 'X') ? 16 : 2;
        std::uint64_t value = 0;
        bool digits = false;
        for (std::size_t i = start + 2; i < text.size(); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            const int digit = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            // "0x1F" runs 1, then 1 * 16 + 15 = 31; "0b12" stops at the 2, which is no binary
            // digit.
            if (digit < 0 || digit >= base || (value = value * base + static_cast<std::uint64_t>(digit)) > kMax)
                return;
            digits = true;
        }
        if (digits) {
            spread(static_cast<std::uint32_t>(value));
            if (!typed)
                m_field = std::to_string(value);
        }
        return;
    }
    m_field = text;
    if (const auto value = convert(text))
        spread(*value);
}

void RegisterModel::loadProfile(const std::vector<std::string>& lines)
{
    // Only the captions start afresh; hidden flags and values carry over until a line changes
    // them.
    resetCaptions();
    std::optional<int> selected;
    for (const std::string& line : lines) {
        if (startsWith(line, "#"))
            continue;
        if (startsWith(line, "[Bit")) {
            const std::string rest = line.substr(4);
            if (!rest.empty() && rest.back() == ']') {
                // A header without digits, such as "[Bit]", reads as 0 and selects bit 0; a number
                // out of range keeps the earlier selection.
                const long long n = cAtoi(rest.substr(0, rest.size() - 1));
                if (n >= 0 && n < kBits)
                    selected = static_cast<int>(n);
            }
            continue;
        }
        if (!selected)
            continue;
        Cell& cell = m_cells[index(*selected)];
        if (startsWith(line, "Enabled=")) {
            if (asciiLower(line.substr(8)) == "true") {
                cell.hidden = false;
            } else {
                // Cleared as well as hidden, so the bit drops out of the sum that recalc() writes
                // at the end.
                cell.set = false;
                cell.hidden = true;
            }
        } else if (startsWith(line, "Label=")) {
            const std::string caption = line.substr(6);
            if (!caption.empty())
                cell.caption = caption;
        }
    }
    recalc();
}

void RegisterModel::unload()
{
    resetCaptions();
    for (Cell& cell : m_cells)
        cell.hidden = false;
    recalc();
}

} // namespace model_check
