#include <gtest/gtest.h>

#include "text/DecimalConversion.h"

#include <optional>

using tessarin::formatRegisterDecimal;
using tessarin::parseRegisterDecimal;

namespace {

struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
};

// The field's text as the user or the program leaves it, and the number
// that must come out of it (nothing: the conversion fails).
const Case kCases[] = {
    {"0", 0u},
    {"42", 42u},
    {"0042", 42u},
    {"4294967295", 4294967295u},
    {"4294967296", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"18446744073709551615", std::nullopt}, // fits unsigned long on Linux, not 32 bits
    {"-1", 4294967295u},
    {"-4294967295", 1u},
    {"-4294967296", std::nullopt},
    {"-0", 0u},
    {"+42", 42u},
    {" 42", 42u},
    {"\t\n\v\f\r 42", 42u},
    {"  -7", 4294967289u},
    {"42 ", std::nullopt},
    {"12abc", std::nullopt},
    {"abc", std::nullopt},
    {" ", std::nullopt},
    {"", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {"+ 1", std::nullopt},
    {"0x10", std::nullopt},
    {"1e3", std::nullopt},
    {"1,000", std::nullopt},
    {"4294967295x", std::nullopt}, // trailing garbage after a maximal value
};

} // namespace

TEST(DecimalConversion, FollowsTheFieldRules)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(parseRegisterDecimal(wxString::FromUTF8(c.text)), c.value);
    }
}

TEST(DecimalConversion, NonAsciiDigitsAndBlanksAreNotAccepted)
{
    // Arabic-Indic four, and a no-break space before the digits.
    EXPECT_EQ(parseRegisterDecimal(wxString::FromUTF8("\xd9\xa4")), std::nullopt);
    EXPECT_EQ(parseRegisterDecimal(wxString::FromUTF8("\xc2\xa0" "1")), std::nullopt);
}

TEST(DecimalConversion, FormatsPlainUnsignedDigits)
{
    EXPECT_EQ(formatRegisterDecimal(0), "0");
    EXPECT_EQ(formatRegisterDecimal(2147483648u), "2147483648");
    EXPECT_EQ(formatRegisterDecimal(4294967295u), "4294967295");
    for (std::uint32_t v : {0u, 1u, 32u, 4294967055u, 4294967295u})
        EXPECT_EQ(parseRegisterDecimal(formatRegisterDecimal(v)), v);
}

// The toolkit's tidy form of the field's text replaces it only when both
// read as one value; anything else the user left in the field stays.
TEST(DecimalConversion, TidyingKeepsTheValueOrLeavesTheText)
{
    struct Tidy {
        const char* text;
        const char* tidied; // what the toolkit offers
        const char* kept;
    };
    const Tidy cases[] = {
        {"007", "7", "7"},
        {" 42", "42", "42"},
        {"+42", "42", "42"},
        {"-1", "-1", "-1"},
        {"0x1F", "", "0x1F"},
        {"12abc", "", "12abc"},
        {"4294967296", "4294967296", "4294967296"},
        {"1,234", "1234", "1,234"}, // would become a value the cells never saw
        {"42", "43", "42"},
    };
    for (const Tidy& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tessarin::keptDecimalText(c.text, c.tidied), c.kept);
    }
}
