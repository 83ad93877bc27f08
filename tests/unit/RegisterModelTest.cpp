// The register's rules without a window: what each operation does to the
// value, the hidden bits, the captions and the fields.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "profile/ProfileRules.h"
#include "register/RegisterModel.h"

#include <vector>

using tessarin::RegisterModel;

namespace {

tessarin::ProfileLayout layoutOf(std::initializer_list<const char*> lines)
{
    return tessarin::interpretProfileLines(testing_support::profileLines(lines));
}

} // namespace

TEST(RegisterModel, OperationsFollowTheCellRules)
{
    struct Step {
        const char* what;
        std::uint32_t hidden; // bits a profile hides before the step
        std::uint32_t before;
        void (*apply)(RegisterModel&);
        std::uint32_t after;
    };
    const Step steps[] = {
        {"press sets", 0, 0, [](RegisterModel& m) { m.press(5); }, 32},
        {"press clears", 0, 32, [](RegisterModel& m) { m.press(5); }, 0},
        {"press on bit 31", 0, 0, [](RegisterModel& m) { m.press(31); }, 0x80000000u},
        {"press outside the register", 0, 7, [](RegisterModel& m) { m.press(32); }, 7},
        {"all on, nothing hidden", 0, 0, [](RegisterModel& m) { m.allOn(); }, 0xFFFFFFFFu},
        {"all on skips hidden clear bits", 0xF0, 0, [](RegisterModel& m) { m.allOn(); }, 4294967055u},
        {"all on keeps hidden set bits", 0xF0, 0x10, [](RegisterModel& m) { m.allOn(); }, 0xFFFFFF1Fu},
        {"all off clears hidden bits too", 0xF0, 0x1F, [](RegisterModel& m) { m.allOff(); }, 0},
        {"a value sets hidden bits too", 0xF0, 0, [](RegisterModel& m) { m.setValue(0xFF); }, 0xFF},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        RegisterModel model;
        if (s.hidden) {
            std::vector<wxString> lines;
            for (int bit = 0; bit < 32; ++bit)
                if ((s.hidden >> bit) & 1u)
                    lines.insert(lines.end(), {wxString::Format("[Bit%d]", bit), "Enabled=false"});
            model.load(tessarin::interpretProfileLines(lines));
        }
        model.setValue(s.before);
        s.apply(model);
        EXPECT_EQ(model.value(), s.after);
        EXPECT_EQ(model.hiddenMask(), s.hidden);
    }
}

TEST(RegisterModel, LoadAndUnloadFollowTheProfileRules)
{
    RegisterModel model;
    model.setValue(0xFF);
    model.load(layoutOf({"[Bit3]", "Label=A3", "Enabled=false", "[Bit4]", "Label=A4", "[Bit1]", "Enabled=false",
                         "Enabled=TRUE"}));
    // A hiding line clears its bit even when a later line shows it again.
    EXPECT_EQ(model.value(), 0xFFu & ~0x0Au);
    EXPECT_TRUE(model.isHidden(3));
    EXPECT_FALSE(model.isHidden(1));
    EXPECT_EQ(model.caption(3), "A3");
    EXPECT_EQ(model.caption(4), "A4");
    EXPECT_EQ(model.caption(5), "1 << 5");

    // The next profile resets captions but not what it leaves unsaid.
    model.load(layoutOf({"[Bit5]", "Label=B5"}));
    EXPECT_TRUE(model.isHidden(3));
    EXPECT_EQ(model.caption(3), "1 << 3");
    EXPECT_EQ(model.caption(5), "B5");

    // The window follows one naming: a one-bit field's name is its caption.
    model.load(layoutOf({"[Register]", "[Field MEMFAULTACT]", "Lsb=0", "Width=1", "[Bit0]", "Label=MEMFLTACT",
                         "[Bit1]", "Label=BUSFLTACT"}));
    EXPECT_EQ(model.caption(0), "MEMFAULTACT");
    EXPECT_EQ(model.caption(1), "BUSFLTACT");

    model.setValue(0xFFFFFFFFu);
    model.unload();
    EXPECT_EQ(model.hiddenMask(), 0u);
    EXPECT_EQ(model.value(), 0xFFFFFFFFu);
    EXPECT_EQ(model.caption(5), "1 << 5");
    EXPECT_TRUE(model.description().empty());
}

TEST(RegisterModel, FieldsSetExactlyTheirBitsAndResetAppliesWhereDefined)
{
    RegisterModel model;
    model.load(layoutOf({"[Register]", "Width=16", "Reset=0x1230", "ResetMask=0xFFF0", "[Field MODE]", "Lsb=4",
                         "Width=3", "Enum=5 FAST", "[Field EN]", "Lsb=0", "Width=1"}));
    ASSERT_EQ(model.description().fields.size(), 2u);
    EXPECT_EQ(model.width(), 16);

    model.setValue(0xFFFF000F);
    EXPECT_TRUE(model.setField(0, 5));
    EXPECT_EQ(model.value(), 0xFFFF005Fu);
    EXPECT_EQ(model.fieldValue(0), 5u);
    EXPECT_FALSE(model.setField(0, 8)) << "8 does not fit three bits";
    EXPECT_FALSE(model.setField(2, 1)) << "no such field";
    EXPECT_EQ(model.value(), 0xFFFF005Fu);

    // Bits 0..3 have no defined reset and keep their value; bits above the
    // width are outside the register's reset.
    EXPECT_TRUE(model.applyReset());
    EXPECT_EQ(model.value(), 0xFFFF123Fu);

    model.unload();
    EXPECT_FALSE(model.applyReset());
    EXPECT_EQ(model.width(), 32);
}
