// The hex and binary forms the window shows, and hex as people type it.

#include <gtest/gtest.h>

#include "text/HexText.h"

#include <optional>

using namespace tessarin;

// Each row is checked three ways: both formatted strings, a round trip of the hex form through
// parseHexText, and a walk over bits 0 to 31 that looks up each bit's character with
// groupedBinaryDigit. The width sets the fewest digits, so 0x2A gives "2A" at width 8 but "002A"
// at width 16.
TEST(HexText, PaddedToTheWidthAndGroupedByFour)
{
    struct Case {
        std::uint32_t value;
        int width;
        const char* hex;
        const char* binary;
    };
    const Case cases[] = {
        {0, 32, "0000_0000", "0000 0000 0000 0000 0000 0000 0000 0000"},
        {0x2A, 32, "0000_002A", "0000 0000 0000 0000 0000 0000 0010 1010"},
        {0xDEADBEEF, 32, "DEAD_BEEF", "1101 1110 1010 1101 1011 1110 1110 1111"},
        {0x2A, 8, "2A", "0010 1010"},
        {0x2A, 16, "002A", "0000 0000 0010 1010"},
        // Bits above a narrow register's width are still shown, never cut.
        {0x1FF, 8, "1FF", "0001 1111 1111"},
        {0x80000000, 16, "8000_0000", "1000 0000 0000 0000 0000 0000 0000 0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGroupedHex(c.value, c.width), c.hex) << c.value << " width " << c.width;
        EXPECT_EQ(formatGroupedBinary(c.value, c.width), c.binary) << c.value << " width " << c.width;
        EXPECT_EQ(parseHexText(formatGroupedHex(c.value, c.width)), c.value) << "the shown form reads back";
        // Each bit's digit is found where the binary form shows it.
        const wxString binary = formatGroupedBinary(c.value, c.width);
        // The walk goes to bit 31 whatever the row's width: 0x2A at width 8 has digits for bits 0
        // to 7 only, so bits 8 to 31 must come back without a position.
        for (int bit = 0; bit < 32; ++bit) {
            const auto at = groupedBinaryDigit(binary, bit);
            if (!at) {
                EXPECT_FALSE((c.value >> bit) & 1u) << "a set bit always has its digit";
                continue;
            }
            EXPECT_EQ(binary[*at], (c.value >> bit) & 1u ? '1' : '0') << c.value << " bit " << bit;
        }
    }
    // The result is an index into the string with the spaces counted. Bit 0 is the last of nine
    // characters, index 8; bit 4 ends the left group at index 3, because index 4 is the space.
    EXPECT_EQ(groupedBinaryDigit("0010 1010", 0), 8u);
    EXPECT_EQ(groupedBinaryDigit("0010 1010", 4), 3u);
    EXPECT_EQ(groupedBinaryDigit("0010 1010", 8), std::nullopt);
}

// Separators may stand around and between the digits, but a digit must remain: "0x" and "_ '" give
// nullopt, not 0. A value past 32 bits is refused rather than cut.
TEST(HexText, ReadsHexAsTypedOrPasted)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"2a", 0x2Au},
        {"0x2A", 0x2Au},
        {"0X2a", 0x2Au},
        {"  0xDEAD_BEEF ", 0xDEADBEEFu},
        {"dead'beef", 0xDEADBEEFu},
        {"DE AD BE EF", 0xDEADBEEFu},
        {"0000_0000_FFFF_FFFF", 0xFFFFFFFFu}, // leading zeros are no overflow
        {"1_0000_0000", std::nullopt},
        {"FFFFFFFFFFFFFFFFFFFFFFFF", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"_ '", std::nullopt},
        {"12g4", std::nullopt},
        {"-1", std::nullopt},
        {"0x0x1", std::nullopt},
        {"2A\xEF\xBC\x91", std::nullopt}, // a full-width digit is no hex digit
    };
    // FromUTF8 makes the last row's three trailing bytes one full-width character before the
    // parser sees them.
    for (const Case& c : cases)
        EXPECT_EQ(parseHexText(wxString::FromUTF8(c.text)), c.value) << c.text;
}

// The flag and the value answer separate questions: "0x" is prefixed yet has no value, while "42"
// is not prefixed at all, so the two kinds of nullopt can be told apart.
TEST(HexText, PrefixedValuesForTheDecimalField)
{
    struct Case {
        const char* text;
        bool prefixed;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0x1F", true, 0x1Fu},
        {" 0XFFFF_FFFF", true, 0xFFFFFFFFu},
        {"0b1010", true, 10u},
        {"0B1111_0000", true, 0xF0u},
        {"0x", true, std::nullopt},
        {"0b102", true, std::nullopt},
        {"0x1_0000_0000", true, std::nullopt},
        // Decimal text stays the decimal field's own business.
        {"42", false, std::nullopt},
        {"0042", false, std::nullopt},
        {"1_000", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so a call that left the flag unwritten would
        // fail below.
        bool prefixed = !c.prefixed;
        EXPECT_EQ(parsePrefixedValue(c.text, &prefixed), c.value) << c.text;
        EXPECT_EQ(prefixed, c.prefixed) << c.text;
    }
}
