// What the window tells about a value beyond its bits: set bits the profile
// hides, bits a load cleared, and what differs from a pinned reference.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileRules.h"
#include "register/FieldGlance.h"
#include "register/RegisterModel.h"
#include "register/ReservedBits.h"
#include "register/ValueComparison.h"

#include <string>
#include <vector>

using tessarin::RegisterModel;

namespace {

// MODE 5:4 with names, two one-bit fields sharing bit 8 with EN, bits 6 and
// 31 hidden; the reset value sets bit 31.
const char* const kProfile[] = {
    "[Register]", "Reset=0x80000000",
    "[Field MODE]", "Lsb=4", "Width=2", "Enum=0 OFF", "Enum=1 ONCE one shot", "Enum=2 LOOP",
    "[Field EN]", "Lsb=8",
    "[Field ENABLE]", "Lsb=8", "Enum=0 NO", "Enum=1 YES",
    "[Field WIDE]", "Lsb=8", "Width=4",
    "[Bit2]", "Label=IRQ",
    "[Bit6]", "Enabled=false", "[Bit31]", "Enabled=false",
};

tessarin::ProfileLayout layout()
{
    return tessarin::interpretProfileLines(testing_support::profileLinesOf(kProfile));
}

std::string utf8(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

TEST(ReservedBits, SetHiddenBitsAreNamedAndTheResetValueExcusesItsOwn)
{
    const tessarin::ProfileLayout profile = layout();
    const std::uint32_t hidden = (1u << 6) | (1u << 31);
    struct Case {
        std::uint32_t value;
        std::uint32_t findings;
        const char* note;
    };
    const Case cases[] = {
        {0x0000003Fu, 0, ""},
        {0x00000040u, 0x40u, "reserved bit set: 6"},
        {0x80000040u, 0x40u, "reserved bits set: 6, 31 (31 as at reset)"},
        {0x80000000u, 0, "reserved bit set: 31 (31 as at reset)"},
    };
    for (const Case& c : cases) {
        const tessarin::ReservedBits reserved = tessarin::reservedBits(profile.description, hidden, c.value);
        EXPECT_EQ(reserved.findings(), c.findings) << c.value;
        EXPECT_EQ(utf8(tessarin::reservedBitsNote(reserved)), c.note) << c.value;
    }
    // Without a reset value every set hidden bit is a finding.
    const tessarin::ReservedBits plain = tessarin::reservedBits({}, hidden, 0xFFFFFFFFu);
    EXPECT_EQ(plain.findings(), hidden);
    EXPECT_EQ(utf8(tessarin::reservedBitsNote(plain)), "reserved bits set: 6, 31");
}

TEST(ReservedBits, ALoadTellsWhichSetBitsItClearedUntilTheValueChanges)
{
    RegisterModel model;
    model.setValue(0x80000047u);
    model.load(layout());
    EXPECT_EQ(model.value(), 0x7u);
    EXPECT_EQ(model.clearedByLoad(), (1u << 6) | (1u << 31));
    EXPECT_EQ(utf8(tessarin::clearedOnLoadNote(model.clearedByLoad())),
              "loading the profile cleared reserved bits 6, 31");

    model.press(0);
    EXPECT_EQ(model.clearedByLoad(), 0u) << "the note is about the value the load left";
    model.press(0);
    EXPECT_EQ(model.clearedByLoad(), (1u << 6) | (1u << 31)) << "back at that value, it holds again";

    // Loaded again, with nothing set to clear.
    model.load(layout());
    EXPECT_EQ(model.clearedByLoad(), 0u);
    EXPECT_EQ(utf8(tessarin::clearedOnLoadNote(0)), "");
    model.setValue(1u << 6);
    model.load(layout());
    EXPECT_EQ(utf8(tessarin::clearedOnLoadNote(model.clearedByLoad())),
              "loading the profile cleared reserved bit 6");
    model.unload();
    EXPECT_EQ(model.clearedByLoad(), 0u);
}

TEST(ValueComparison, NamesTheFieldsAndBitsThatDifferLowestFirst)
{
    const tessarin::ProfileLayout profile = layout();
    const tessarin::ProfileView view = tessarin::viewOf(profile);
    tessarin::ValueComparison comparison(profile.description, view);
    struct Case {
        std::uint32_t a;
        std::uint32_t b;
        const char* differing; // name=a>b, lowest first
    };
    const Case cases[] = {
        {0x10, 0x10, ""},
        {0x10, 0x20, "MODE=1>2"},
        // A bit outside the fields decode shows is named by its caption
        // whichever side sets it.
        {0x4, 0x0, "IRQ=1>0"},
        {0x0, 0x4, "IRQ=0>1"},
        // The fields that share bit 8 are each named; EN, one bit without
        // meanings, is inside them and not named again.
        {0x000, 0x100, "ENABLE=0>1 WIDE=0>1"},
        // A hidden bit inside nothing, and bits past every field.
        {0x40, 0x80000000u, "1 << 6=1>0 1 << 31=0>1"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (const tessarin::Difference& d : comparison.compare(c.a, c.b)) {
            text += text.empty() ? "" : " ";
            text += (d.named().field ? d.named().field->name : utf8(view[static_cast<std::size_t>(d.named().lsb)].caption)) +
                    "=" + std::to_string(d.aValue()) + ">" + std::to_string(d.bValue());
        }
        EXPECT_EQ(text, c.differing) << c.a << " vs " << c.b;
    }
}

TEST(ValueComparison, TheWindowsNoteAndFieldMarksFollowThePinnedReference)
{
    RegisterModel model;
    model.load(layout());
    EXPECT_FALSE(tessarin::fieldDiffers(model, 0)) << "nothing pinned, nothing differs";
    EXPECT_EQ(model.differingBits(), 0u);

    model.setValue(0x114);
    model.pinReference(0x124);
    EXPECT_EQ(model.differingBits(), 0x30u);
    EXPECT_TRUE(tessarin::fieldDiffers(model, 0));   // MODE 1 against 2
    EXPECT_FALSE(tessarin::fieldDiffers(model, 1));  // EN 1 in both
    EXPECT_FALSE(tessarin::fieldDiffers(model, 99)); // no such field

    const tessarin::ProfileView view = tessarin::viewOf(model);
    EXPECT_EQ(utf8(view[2].caption), "IRQ");
    EXPECT_TRUE(view[6].hidden);
    tessarin::ValueComparison comparison(model.description(), view);
    EXPECT_EQ(utf8(tessarin::comparisonNote(*model.reference(), 32, comparison.compare(*model.reference(), model.value()),
                                            model.description(), view)),
              "differs from the reference 0000_0124 in MODE");
    EXPECT_EQ(utf8(tessarin::comparisonNote(0x124, 16, comparison.compare(0x124, 0x124), model.description(), view)),
              "same as the reference 0124");
    // Many differences: a few names and a count of the rest.
    const std::string many = utf8(tessarin::comparisonNote(0, 32, comparison.compare(0, 0xFFFF00FFu), model.description(), view));
    EXPECT_EQ(many, "differs from the reference 0000_0000 in 1 << 0, 1 << 1, IRQ, 1 << 3, MODE, 1 << 6 and 17 more");

    // The reference stays through a load, and goes only when cleared.
    model.load(layout());
    EXPECT_TRUE(model.reference().has_value());
    model.clearReference();
    EXPECT_FALSE(model.reference().has_value());
    EXPECT_EQ(model.differingBits(), 0u);
}

TEST(FieldGlance, SetFieldsAndThoseThatDifferFromTheReferenceAreFound)
{
    RegisterModel model;
    model.load(layout()); // MODE 0, EN 1, ENABLE 2, WIDE 3
    std::vector<std::size_t> rows;
    tessarin::glanceFields(model, rows);
    EXPECT_TRUE(rows.empty()) << "nothing set";

    model.setValue(0x20);
    tessarin::glanceFields(model, rows);
    EXPECT_EQ(rows, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(tessarin::fieldIsSet(model, 0));
    EXPECT_FALSE(tessarin::fieldIsSet(model, 1));

    model.setValue(0x100); // bit 8: EN, ENABLE and WIDE alike
    tessarin::glanceFields(model, rows);
    EXPECT_EQ(rows, (std::vector<std::size_t>{1, 2, 3}));

    // One that went back to zero from the reference's value stays found
    // while the reference is pinned.
    model.pinReference(0x10);
    tessarin::glanceFields(model, rows);
    EXPECT_EQ(rows, (std::vector<std::size_t>{0, 1, 2, 3}));
    model.setValue(0);
    tessarin::glanceFields(model, rows);
    EXPECT_EQ(rows, (std::vector<std::size_t>{0}));
}
