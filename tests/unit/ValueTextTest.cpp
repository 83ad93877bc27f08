// The value as Copy writes it and Paste reads it, the C expression of a
// profile's names, and the names a change touched.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileRules.h"
#include "register/CExpression.h"
#include "register/ChangedNames.h"
#include "register/RegisterModel.h"
#include "register/ValueText.h"

using tessarin::RegisterModel;

namespace {

RegisterModel modelWith(const std::string& profile, std::uint32_t value)
{
    RegisterModel model;
    model.load(tessarin::interpretProfileLines(testing_support::profileLines(profile)));
    model.setValue(value);
    return model;
}

// A timer control register: single-bit fields, a two-bit and a four-bit
// field, captions for bits outside the fields, a hidden bit.
const std::string kTimer = "[Register]\nName=CTRL\nWidth=32\n"
                           "[Field EN]\nLsb=0\n"
                           "[Field MODE]\nLsb=4\nWidth=2\n"
                           "[Field DIV]\nLsb=8\nWidth=4\n"
                           "[Field IRQ_EN]\nLsb=12\n"
                           "[Field PRESCALE]\nLsb=24\nWidth=8\n"
                           "[Bit0]\nLabel=EN\n[Bit2]\nLabel=START\n[Bit3]\nLabel=MODE[0]\n"
                           "[Bit16]\nLabel=Overflow flag\n[Bit17]\nLabel=OVF\n"
                           "[Bit20]\nEnabled=false\n";

} // namespace

TEST(ValueText, CopyFormsPadAsTheWindowShowsTheValue)
{
    struct Case {
        std::uint32_t value;
        int width;
        const char* hex;
        const char* decimal;
        const char* binary;
    };
    const Case cases[] = {
        {0x80000041u, 32, "0x80000041", "2147483713", "0b10000000000000000000000001000001"},
        {0, 32, "0x00000000", "0", "0b00000000000000000000000000000000"},
        {0x2A, 8, "0x2A", "42", "0b00101010"},
        {0x2A, 16, "0x002A", "42", "0b0000000000101010"},
        // More than an 8-bit register holds: nothing set is left out.
        {0x12A, 8, "0x12A", "298", "0b000100101010"},
        {0xFFFFFFFFu, 32, "0xFFFFFFFF", "4294967295", "0b11111111111111111111111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(tessarin::copyHexText(c.value, c.width), c.hex);
        EXPECT_EQ(tessarin::copyDecimalText(c.value), c.decimal);
        EXPECT_EQ(tessarin::copyBinaryText(c.value, c.width), c.binary);
        // What Copy writes, Paste reads back.
        for (const wxString& copied : {tessarin::copyHexText(c.value, c.width), tessarin::copyDecimalText(c.value),
                                       tessarin::copyBinaryText(c.value, c.width)}) {
            const auto parsed = tessarin::parsePastedValue(copied);
            EXPECT_TRUE(parsed.ok) << copied;
            EXPECT_EQ(parsed.value, c.value) << copied;
        }
    }
}

TEST(ValueText, PasteReadsEveryFormTheFieldsShowOrTake)
{
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {" 42\n", true, 42},
        {"4_294_967_295", true, 4294967295u},
        {"0x2a", true, 0x2A},
        {"0X8000'0001", true, 0x80000001u},
        {"0b1010", true, 10},
        // The hex field's own text: groups of four, not a decimal number.
        {"8000_0041", true, 0x80000041u},
        {"0000_0042", true, 0x42},
        {"dead beef", true, 0xDEADBEEFu},
        {"FF", true, 0xFF},
        // The binary line's text.
        {"0000 0000 0000 0000 0000 0000 0010 1010", true, 42},
        {"0010 1010", true, 42},
        {"", false, 0},
        {"-1", false, 0},
        {"4294967296", false, 0},
        {"0x1_0000_0000", false, 0},
        {"1_0000_0000_0000", false, 0}, // five hex groups: more than 32 bits
        {"0x", false, 0},
        {"0xZZ", false, 0},
        {"hello", false, 0},
        {"12 34", false, 0},
        {"0010 10102", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = tessarin::parsePastedValue(wxString::FromUTF8(c.text));
        EXPECT_EQ(parsed.ok, c.ok);
        if (c.ok)
            EXPECT_EQ(parsed.value, c.value);
        else
            EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(CExpression, NamesSetFieldsAndBitsFromTheLowestUp)
{
    struct Case {
        std::uint32_t value;
        const char* expression;
    };
    const Case cases[] = {
        {0, "0"},
        {0x1, "EN"},
        {0x1005, "EN | START | IRQ_EN"},
        {0x31, "EN | (3u << 4) /* MODE */"},
        {0xA00, "(0xAu << 8) /* DIV */"},
        {0xFF000000u, "(0xFFu << 24) /* PRESCALE */"},
        // A caption that is no identifier, a hidden bit and an unnamed bit
        // end in one literal; OVF is a caption that is one.
        {0x00130002u, "OVF | 0x110002u"},
        {0x8u, "0x8u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(tessarin::cExpression(modelWith(kTimer, c.value)), c.expression);
    }
}

TEST(CExpression, WithoutNamesTheValueIsOneLiteral)
{
    RegisterModel model;
    model.setValue(0x80000041u);
    EXPECT_EQ(tessarin::cExpression(model), "0x80000041u");

    // A field at bit 0 needs no shift; a name used for two places names
    // neither; a field overlapping one written is left to the literal.
    const std::string profile = "[Field DIV]\nLsb=0\nWidth=4\n"
                                "[Field LOW]\nLsb=2\nWidth=4\n"
                                "[Bit8]\nLabel=GO\n[Bit9]\nLabel=GO\n";
    EXPECT_EQ(tessarin::cExpression(modelWith(profile, 0x5)), "5u /* DIV */");
    EXPECT_EQ(tessarin::cExpression(modelWith(profile, 0x30)), "(0xCu << 2) /* LOW */")
        << "DIV is 0 and writes nothing, so LOW, which overlaps it, is written";
    EXPECT_EQ(tessarin::cExpression(modelWith(profile, 0x11)), "1u /* DIV */ | 0x10u")
        << "DIV is written, so LOW is not, and its bit beyond DIV goes to the literal";
    EXPECT_EQ(tessarin::cExpression(modelWith(profile, 0x300)), "0x300u");
}

TEST(CExpression, IdentifiersAreCOnes)
{
    for (const char* name : {"EN", "_x", "UART_CR_RXEN", "a1"})
        EXPECT_TRUE(tessarin::isCIdentifier(wxString::FromUTF8(name))) << name;
    for (const char* name : {"", "1 << 5", "MODE[0]", "9A", "a-b", "a*/", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(tessarin::isCIdentifier(wxString::FromUTF8(name))) << name;
}

TEST(ChangedNames, FieldsByNameThenOtherBitsByCaption)
{
    const RegisterModel model = modelWith(kTimer, 0);
    EXPECT_EQ(tessarin::changedNames(model, 0, 0).size(), 0u);
    const auto names = tessarin::changedNames(model, 0x10, 0x20001);
    EXPECT_EQ(names, (std::vector<wxString>{"EN", "MODE", "OVF"}));
    EXPECT_EQ(tessarin::changedNamesLine(names), "EN, MODE, OVF");
    EXPECT_EQ(tessarin::changedNamesLine(names, 2), "EN, MODE and 1 more");

    RegisterModel plain;
    EXPECT_EQ(tessarin::changedNames(plain, 0, 0x21), (std::vector<wxString>{"1 << 0", "1 << 5"}));
}
