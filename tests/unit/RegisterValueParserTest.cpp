// Register values as they are typed or piped into tspr, and the text forms
// it prints them in.

#include <gtest/gtest.h>

#include "text/RegisterValueParser.h"

#include <optional>
#include <string>

using tessarin::parseRegisterValue;

namespace {

struct Case {
    const char* text;
    std::optional<std::uint32_t> value; // nothing: refused
    const char* reason = "";            // a word the refusal must contain
};

const Case kCases[] = {
    {"0", 0u},
    {"261", 261u},
    {"4294967295", 4294967295u},
    {"4294967296", std::nullopt, "32 bits"},
    {"99999999999999999999999999", std::nullopt, "32 bits"}, // must not wrap past 64 bits
    {"0x105", 0x105u},
    {"0XdeadBEEF", 0xDEADBEEFu},
    {"0xFFFF_FFFF", 0xFFFFFFFFu},
    {"0x1_0000_0000", std::nullopt, "32 bits"},
    {"0b1_0000_0101", 0x105u},
    {"0B11", 3u},
    {"1'000'000", 1000000u},
    {"0x00000000000000000001", 1u}, // leading zeros are not width
    {"  42\r", 42u},               // a CR LF line from a pipe
    {"", std::nullopt, "empty"},
    {" \t", std::nullopt, "empty"},
    {"-1", std::nullopt, "sign"},
    {"+1", std::nullopt, "sign"},
    {"0x", std::nullopt, "no digits"},
    {"0b", std::nullopt, "no digits"},
    {"0b102", std::nullopt, "'2'"},
    {"0xG", std::nullopt, "'G'"},
    {"12abc", std::nullopt, "'a'"},
    {"1 2", std::nullopt, "' '"},
    {"_1", std::nullopt, "separator"},
    {"1_", std::nullopt, "separator"},
    {"1__2", std::nullopt, "separator"},
    {"0x_1", std::nullopt, "separator"},
    {"1_'2", std::nullopt, "separator"},
    {"0b1_2", std::nullopt, "separator"}, // a separator before a digit of the wrong base
};

class RegisterValueText : public ::testing::TestWithParam<Case>
{
};

TEST_P(RegisterValueText, ParsesOrSaysWhy)
{
    const Case& c = GetParam();
    const auto parsed = parseRegisterValue(c.text);
    ASSERT_EQ(parsed.ok, c.value.has_value()) << parsed.error;
    if (c.value)
        EXPECT_EQ(parsed.value, *c.value);
    else
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(Table, RegisterValueText, ::testing::ValuesIn(kCases));

TEST(RegisterValueFormat, HexIsEightDigitsAndBinaryIsGroupedByFour)
{
    EXPECT_EQ(tessarin::formatHex32(0x105u), "0x00000105");
    EXPECT_EQ(tessarin::formatHex32(0xFFFFFFFFu), "0xFFFFFFFF");
    EXPECT_EQ(tessarin::formatBinary32(0x105u), "0b0000_0000_0000_0000_0000_0001_0000_0101");
    EXPECT_EQ(tessarin::formatBinary32(0x80000001u), "0b1000_0000_0000_0000_0000_0000_0000_0001");
    // What is printed reads back as the same value.
    for (const std::uint32_t v : {0u, 1u, 0x105u, 0x80000000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(parseRegisterValue(tessarin::formatBinary32(v)).value, v);
        EXPECT_EQ(parseRegisterValue(tessarin::formatHex32(v)).value, v);
    }
}

} // namespace
