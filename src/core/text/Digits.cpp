/*
 * Turns digit characters into numbers without keeping state: digitsValue builds on digitValue,
 * while radixPrefix only names the base and leaves skipping the prefix to its caller.
 */
#include "text/Digits.h"

namespace tessarin {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<unsigned> radixPrefix(std::string_view text)
{
    if (text.size() < 2 || text[0] != '0')
        return std::nullopt;
    if (text[1] == 'x' || text[1] == 'X')
        return 16u;
    if (text[1] == 'b' || text[1] == 'B')
        return 2u;
    return std::nullopt;
}

std::optional<std::uint64_t> digitsValue(std::string_view digits, unsigned base, std::uint64_t limit)
{
    // Without this, no digits at all would read as 0.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        // digitValue knows no base and returns up to 15, so the next test also has to turn away 7
        // in base 2.
        const int digit = digitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        // Checked before the step, so neither the check nor the sum can wrap.
        if (static_cast<unsigned>(digit) > limit || value > (limit - static_cast<unsigned>(digit)) / base)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
    }
    return value;
}

} // namespace tessarin
