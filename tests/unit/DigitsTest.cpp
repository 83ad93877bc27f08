/*
 * Checks two readers of digits: one turns a run of digits in a given base into a number no larger
 * than a given limit, the other gives the worth of a single character. The first runs over a table
 * in which an empty optional stands for a refusal. The second is asked directly, with -1 for a
 * character that is no digit.
 */
#include <gtest/gtest.h>

#include "text/Digits.h"

#include <cstdint>
#include <optional>

using tessarin::digitsValue;

namespace {

struct Case {
    const char* digits;
    unsigned base;
    // The largest value accepted, itself included: with k40, 1099511627776 reads and 1099511627777
    // does not.
    std::uint64_t limit;
    std::optional<std::uint64_t> value;
};

constexpr std::uint64_t kMax = UINT64_MAX;
constexpr std::uint64_t k40 = 1ull << 40;

// The edges are where a reader wraps silently: the last value that fits and
// the first that does not, in each base the readers use.
const Case kCases[] = {
    {"0", 10, kMax, 0u},
    {"0042", 10, kMax, 42u},
    {"fF", 16, kMax, 255u},
    {"101", 2, kMax, 5u},
    {"777", 8, kMax, 511u},
    {"", 10, kMax, std::nullopt},
    {"102", 2, kMax, std::nullopt},
    {"8", 8, kMax, std::nullopt},
    {"a", 10, kMax, std::nullopt},
    {"g", 16, kMax, std::nullopt},
    {"1 2", 10, kMax, std::nullopt},
    {"-1", 10, kMax, std::nullopt},
    {"18446744073709551615", 10, kMax, kMax},
    {"18446744073709551616", 10, kMax, std::nullopt},
    {"184467440737095516150", 10, kMax, std::nullopt},
    {"ffffffffffffffff", 16, kMax, kMax},
    {"10000000000000000", 16, kMax, std::nullopt},
    {"1777777777777777777777", 8, kMax, kMax},
    {"2000000000000000000000", 8, kMax, std::nullopt},
    {"1099511627776", 10, k40, k40},
    {"1099511627777", 10, k40, std::nullopt},
    {"10000000000", 16, k40, k40},
    {"10000000001", 16, k40, std::nullopt},
    {"9", 10, 5, std::nullopt},
    {"f", 16, 3, std::nullopt},
    {"3", 16, 3, 3u},
};

TEST(Digits, ValueInBaseUpToTheLimit)
{
    for (const Case& c : kCases)
        EXPECT_EQ(digitsValue(c.digits, c.base, c.limit), c.value) << c.digits << " in base " << c.base;
}

TEST(Digits, DigitValues)
{
    EXPECT_EQ(tessarin::digitValue('0'), 0);
    EXPECT_EQ(tessarin::digitValue('9'), 9);
    EXPECT_EQ(tessarin::digitValue('a'), 10);
    EXPECT_EQ(tessarin::digitValue('F'), 15);
    // Six of these border the ranges 0-9, A-F and a-f in ASCII, where an off-by-one comparison
    // would show. '\xff' is negative where char is signed.
    for (const char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xff'})
        EXPECT_EQ(tessarin::digitValue(c), -1) << int(c);
}

} // namespace
