// A value read field by field and composed from FIELD=VALUE and bit names,
// against one small profile that has every kind of field and meaning.

#include <gtest/gtest.h>

#include "register/FieldValues.h"
#include "profile/ProfileRules.h"

#include <string>
#include <vector>

using tessarin::DecodedItem;

namespace {

// SEL is bit 0, EN bit 1, MODE bits 5:4, CNT bits 11:8 and LEVEL bits 13:12, which leaves 2, 3, 6,
// 7, 14 and 15 outside the fields. Bits 0 and 1 carry the same names as their fields, bits 2 and 3
// differ only in case, and bit 16 lies beyond the width. The reset value sets bits 0 and 15.
const char* const kProfile[] = {
    "[Register]", "Width=16", "Reset=0x8001",
    "[Field SEL]", "Lsb=0", "Enum=0 HSI", "Enum=1 HSE",
    "[Field EN]", "Lsb=1",
    "[Field MODE]", "Lsb=4", "Width=2", "EnumRead=0 OFF", "Enum=1 SLOW slow clock", "Enum=2 FAST", "EnumWrite=3 KICK",
    "[Field CNT]", "Lsb=8", "Width=4",
    "[Field LEVEL]", "Lsb=12", "Width=2", "Enum=0 LOW", "Enum=default OTHER any other level",
    "[Bit0]", "Label=SEL", "[Bit1]", "Label=EN", "[Bit2]", "Label=Tx", "[Bit3]", "Label=TX",
    "[Bit14]", "Enabled=false", "[Bit15]", "Enabled=false", "[Bit16]", "Enabled=false",
};

class FieldValues : public ::testing::Test
{
protected:
    // The braces build a vector of lines from the whole array, so entries can be added to the
    // profile without a count to keep in step.
    FieldValues() : layout_(tessarin::interpretProfileLines({std::begin(kProfile), std::end(kProfile)})),
                    view_(tessarin::viewOf(layout_))
    {
    }
    const tessarin::RegisterDescription& reg() const { return layout_.description; }

    // Items as one line: NAME=value(meaning) for fields, bitN for bits, "!"
    // after a finding, "~" after a hidden bit set as at reset.
    std::string decoded(std::uint32_t value) const
    {
        const tessarin::RegisterDecoder decoder(reg(), view_);
        std::vector<DecodedItem> items;
        decoder.decode(value, items);
        std::string text;
        for (const DecodedItem& item : items) {
            text += text.empty() ? "" : " ";
            // An item without a field stands for one bit, named by its lsb. EN arrives this way
            // although it is a field, since it is one bit wide and lists no meanings.
            if (item.field)
                text += item.field->name + "=" + std::to_string(item.value) +
                        (item.meaning ? "(" + item.meaning->name + ")" : "");
            else
                text += "bit" + std::to_string(item.lsb) + (item.asReset ? "~" : "");
            text += item.finding() ? "!" : "";
        }
        return text;
    }

    // Must stay declared before view_: members are initialised in declaration order, and view_ is
    // made from this one.
    tessarin::ProfileLayout layout_;
    tessarin::ProfileView view_;
};

TEST_F(FieldValues, DecodeNamesEachFieldAndTheSetBitsOutsideThem)
{
    // A profile line that drew a note would make the expectations below fail for reasons that have
    // nothing to do with decoding, so the test stops here first.
    ASSERT_TRUE(layout_.descriptionNotes.empty());
    // Items come in order of their lowest bit. In 0x0A0B, bits 11:8 hold 0xA, hence CNT=10, while
    // bits 0, 1 and 3 give SEL, bit1 and bit3. In 0x14000, bit 16 is reported although the
    // register is 16 bits wide.
    const std::pair<std::uint32_t, const char*> cases[] = {
        // One-bit fields with meanings and wider fields always; plain bits when set.
        {0x0000, "SEL=0(HSI) MODE=0(OFF) CNT=0 LEVEL=0(LOW)"},
        {0x0A0B, "SEL=1(HSE) bit1 bit3 MODE=0(OFF) CNT=10 LEVEL=0(LOW)"},
        // KICK is what a write means; read back, 3 is no listed value.
        {0x0030, "SEL=0(HSI) MODE=3! CNT=0 LEVEL=0(LOW)"},
        {0x3020, "SEL=0(HSI) MODE=2(FAST) CNT=0 LEVEL=3(OTHER)"},
        // Hidden bits: 15 is 1 at reset, 14 and 16 are not.
        {0x8000, "SEL=0(HSI) MODE=0(OFF) CNT=0 LEVEL=0(LOW) bit15~"},
        {0x14000, "SEL=0(HSI) MODE=0(OFF) CNT=0 LEVEL=0(LOW) bit14! bit16!"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(decoded(value), expected) << std::hex << value;
}

TEST_F(FieldValues, DecodeOfAPlainProfileIsItsSetBits)
{
    // With no width or reset value given, bit 31 is still decoded. The value 0x80000005 sets bits
    // 0, 2 and 31, of which only bit 2 is hidden.
    const tessarin::ProfileLayout plain = tessarin::interpretProfileLines({"[Bit2]", "Enabled=false"});
    const tessarin::ProfileView view = tessarin::viewOf(plain);
    const tessarin::RegisterDecoder decoder(plain.description, view);
    std::vector<DecodedItem> items;
    decoder.decode(0x80000005u, items);
    // Fatal on a mismatch, because the lines after it index into the items.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].lsb, 0);
    EXPECT_TRUE(items[1].hidden && items[1].finding()); // no reset value: no excuse
    EXPECT_EQ(items[2].lsb, 31);
}

struct EncodeCase {
    const char* operand;
    // The mask covers the bits the operand decides and the other number holds their new state,
    // both in register position. MODE=FAST is 2 in a two-bit field at bit 4: mask 3 << 4 = 0x30,
    // bits 2 << 4 = 0x20. CNT=0 keeps the mask 0xF00 with no bits set, which is how clearing a
    // field differs from leaving it alone.
    std::uint32_t mask;
    std::uint32_t bits;
    const char* error; // a part of the refusal; "" when it resolves
};

TEST_F(FieldValues, EncodeResolvesNamesAndValuesOrListsTheCandidates)
{
    const EncodeCase cases[] = {
        {"MODE=FAST", 0x30, 0x20, ""},
        {"mode=fast", 0x30, 0x20, ""},          // case does not matter when one name answers
        {"MODE=KICK", 0x30, 0x30, ""},          // a write meaning
        {"MODE=0b10", 0x30, 0x20, ""},
        {"CNT=0xF", 0xF00, 0xF00, ""},
        {"CNT=0", 0xF00, 0, ""},
        {"SEL", 0x1, 0x1, ""},
        {"SEL=HSI", 0x1, 0x0, ""},
        {"sel=hse", 0x1, 0x1, ""},
        {"EN=0", 0x2, 0x0, ""},
        {"TX", 0x8, 0x8, ""},
        {"5", 0x20, 0x20, ""},
        {"1 << 7", 0x80, 0x80, ""},
        {"MODE=OFF", 0, 0, "nor a value name of MODE (SLOW, FAST, KICK)"}, // read meaning only
        {"MODE=4", 0, 0, "4 does not fit; it takes 0..3"},
        {"CNT=16", 0, 0, "field CNT (bits 8-11): 16 does not fit"},
        {"EN=2", 0, 0, "does not fit; it takes 0..1"},
        {"MODE", 0, 0, "field MODE (bits 4-5) is wider than one bit; give MODE=VALUE"},
        {"tx", 0, 0, "\"tx\" could be bit 2 (Tx), bit 3 (TX)"},
        {"LEVEL=OTHER", 0, 0, "every value no other name gives"},
        {"nope", 0, 0, "unknown bit or field name \"nope\"; the profile names SEL, EN, MODE, CNT, LEVEL, Tx, TX"},
        {"CNT=x", 0, 0, "not a decimal digit"},
        {"LEVEL=", 0, 0, "empty value"},
        {"=1", 0, 0, "unknown bit or field name \"\""},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.operand);
        const tessarin::Setting s = tessarin::resolveSetting(reg(), view_, wxString::FromUTF8(c.operand));
        // True when the expected text is not empty. A refused operand must also leave the mask at
        // 0, so that it selects no bits.
        if (*c.error) {
            EXPECT_NE(s.error.find(c.error), std::string::npos) << s.error;
            EXPECT_EQ(s.mask, 0u);
        } else {
            EXPECT_EQ(s.error, "");
            EXPECT_EQ(s.mask, c.mask);
            EXPECT_EQ(s.bits, c.bits);
        }
    }
}

// Covers the two shapes where shifts and masks go wrong most easily: a field ending at bit 31, and
// one filling all 32 bits, for which a mask made by shifting a 32-bit 1 by the width would be
// undefined.
TEST(FieldValueOf, TopFieldsAndMeaningsBySide)
{
    tessarin::FieldDescription top;
    top.lsb = 28;
    top.width = 4;
    EXPECT_EQ(tessarin::fieldValue(top, 0xA0000000u), 0xAu);
    top.lsb = 0;
    top.width = 32;
    EXPECT_EQ(tessarin::fieldValue(top, 0xFFFFFFFFu), 0xFFFFFFFFu);

    // Value 1 has one name for each side, so only the side asked for can choose between them. The
    // default is for reading alone: 7 falls back to D when read and has no meaning when written.
    top.enums = {{1, false, "R", "", tessarin::EnumUsage::Read, 0},
                 {1, false, "W", "", tessarin::EnumUsage::Write, 0},
                 {0, true, "D", "", tessarin::EnumUsage::Read, 0}};
    EXPECT_EQ(tessarin::meaningOf(top, 1, tessarin::EnumUsage::Read)->name, "R");
    EXPECT_EQ(tessarin::meaningOf(top, 1, tessarin::EnumUsage::Write)->name, "W");
    EXPECT_EQ(tessarin::meaningOf(top, 7, tessarin::EnumUsage::Read)->name, "D");
    EXPECT_EQ(tessarin::meaningOf(top, 7, tessarin::EnumUsage::Write), nullptr);
}

} // namespace
