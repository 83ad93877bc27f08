#include <gtest/gtest.h>

#include "text/DecimalConversion.h"
#include "text/DecimalFieldKeys.h"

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
        {"0x1F", "", "31"}, // typed hex: the value it named, in decimal
        {"0b101", "", "5"},
        {"0x", "", "0x"},
        {"0x1_0000_0000", "", "0x1_0000_0000"},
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

// What a key typed into the field makes of its text: TEXT is the text
// without the selection the key replaces, POS where the key goes.
TEST(DecimalFieldKeys, TakesDigitsOfItsFormAndSaysWhyItRefusesAKey)
{
    struct Key {
        const char* text;
        int pos;
        wchar_t key;
        const char* refusal; // part of why; nullptr when the key is taken
    };
    const Key cases[] = {
        // Decimal, as the toolkit's filter takes it.
        {"", 0, '7', nullptr},
        {"12", 2, '3', nullptr},
        {"429496729", 9, '5', nullptr},
        {"429496729", 9, '6', "4294967296 would pass 4294967295"},
        {"4294967295", 0, '0', nullptr}, // a leading zero keeps the value
        {"12", 2, 'a', "decimal digits"},
        {"12", 2, '-', "0x for hex"},
        {"12", 0, '+', "decimal digits"},
        {"12", 2, ' ', "decimal digits"},
        {"12", 2, L'\xFF14', "decimal digits"}, // a full-width 4
        // The prefix: after a 0 at the start, in either case.
        {"0", 1, 'x', nullptr},
        {"0", 1, 'X', nullptr},
        {"0", 1, 'b', nullptr},
        {"0", 1, 'B', nullptr},
        {"060", 1, 'x', nullptr},        // the digits after it are hex
        {"012", 1, 'b', "binary digits"}, // 2 is no binary digit
        {"", 0, 'x', "0x for hex"},
        {"12", 2, 'x', "0x for hex"},
        {"0", 0, 'x', "0x for hex"},
        // After the prefix, that base's digits and separators up to 32 bits.
        {"0x", 2, 'f', nullptr},
        {"0xdead", 6, 'B', nullptr},
        {"0x1", 3, 'g', "hex digits"},
        {"0b1", 3, '2', "binary digits 0 and 1"},
        {"0b1", 3, '_', nullptr},
        {"0x", 2, '_', "between two digits"},
        {"0xFFFFFFFF", 10, 'F', "more than 32 bits"},
        {"0x0000000FFFFFFFF", 17, '_', nullptr}, // leading zeros count for nothing
        {"0b1111111111111111111111111111111", 33, '1', nullptr},
        {"0b11111111111111111111111111111111", 34, '0', "more than 32 bits"},
        {"0x12", 0, '5', "stay at the start"},
        // A paste that is no value yet takes digits that may mend it.
        {"12abc", 5, '4', nullptr},
        {"0x1g", 4, '2', nullptr},
        {"0x1g", 4, 'z', "hex digits"},
    };
    for (const Key& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " + key " << static_cast<int>(c.key) << " at " << c.pos);
        const tessarin::TypedKey verdict = tessarin::judgeDecimalFieldKey(c.text, c.pos, wxUniChar(c.key));
        EXPECT_EQ(verdict.accepted, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_NE(verdict.refusal.Find(c.refusal), wxNOT_FOUND) << verdict.refusal;
            EXPECT_TRUE(verdict.refusal.Contains("refused")) << verdict.refusal;
        }
    }
}

// A 64-bit register's field: the same rules, up to 64 bits.
TEST(DecimalFieldKeys, ASixtyFourBitRegisterTakesSixtyFourBits)
{
    struct Key {
        const char* text;
        int pos;
        wchar_t key;
        const char* refusal;
    };
    const Key cases[] = {
        {"429496729", 9, '6', nullptr},
        {"1844674407370955161", 19, '5', nullptr},
        {"1844674407370955161", 19, '6', "18446744073709551616 would pass 18446744073709551615"},
        {"0xFFFFFFFF", 10, 'F', nullptr},
        {"0xFFFFFFFFFFFFFFFF", 18, 'F', "more than 64 bits (above 0xFFFFFFFFFFFFFFFF)"},
        {"0b1111111111111111111111111111111111111111111111111111111111111111", 66, '1', "64 ones"},
        {"12", 2, 'a', "0 to 18446744073709551615"},
    };
    for (const Key& c : cases) {
        SCOPED_TRACE(c.text);
        const tessarin::TypedKey verdict = tessarin::judgeDecimalFieldKey(c.text, c.pos, wxUniChar(c.key), 64);
        EXPECT_EQ(verdict.accepted, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_NE(verdict.refusal.Find(c.refusal), wxNOT_FOUND) << verdict.refusal;
        }
    }
    EXPECT_EQ(parseRegisterDecimal("18446744073709551615", 64), ~std::uint64_t{0});
    EXPECT_EQ(parseRegisterDecimal("-1", 64), ~std::uint64_t{0});
    EXPECT_EQ(parseRegisterDecimal("18446744073709551616", 64), std::nullopt);
    EXPECT_EQ(parseRegisterDecimal("99999999999999999999999", 64), std::nullopt);
    EXPECT_EQ(formatRegisterDecimal(~std::uint64_t{0}), "18446744073709551615");
    EXPECT_EQ(tessarin::keptDecimalText("0x1_0000_0000", "", 64), "4294967296");
    EXPECT_EQ(tessarin::keptDecimalText("0x1_0000_0000", "", 32), "0x1_0000_0000") << "no value in 32 bits";
}

TEST(DecimalFieldKeys, APrefixWaitingForItsDigitsIsAValueOnItsWay)
{
    for (const char* text : {"0x", "0B", "0x1_", "0b1'"})
        EXPECT_TRUE(tessarin::isPrefixedValueOnItsWay(text)) << text;
    for (const char* text : {"", "0", "12", "0x1", "0x1g", "0x_", "0x1_0000_0000", "0b2"})
        EXPECT_FALSE(tessarin::isPrefixedValueOnItsWay(text)) << text;
}
