// What a cell's tooltip and the window's title say, from the register model
// and the profile's path alone.

#include <gtest/gtest.h>

#include "ProfileText.h"

#include "register/BitCellToolTip.h"
#include "profile/ProfileRules.h"
#include "register/RegisterModel.h"
#include "text/WindowTitle.h"

#include <vector>

using tessarin::RegisterModel;

namespace {

RegisterModel modelWith(std::initializer_list<const char*> lines)
{
    RegisterModel model;
    model.load(tessarin::interpretProfileLines(testing_support::profileLines(lines)));
    return model;
}

} // namespace

TEST(BitCellToolTip, NamesBitWeightCaptionAndField)
{
    RegisterModel model = modelWith({"[Bit5]", "Label=A very long caption the label cuts short", "[Register]",
                                     "Width=16", "[Field MODE]", "Lsb=4", "Width=3", "Enum=5 FAST", "Enum=2 SLOW",
                                     "[Field EN]", "Lsb=0", "Width=1"});
    model.setValue(0x52);
    struct Case {
        int bit;
        const char* expected;
    };
    const Case cases[] = {
        {5, "bit 5\nweight 0x0020 = 32\nA very long caption the label cuts short\nMODE [6:4] = 0x5 = 5: FAST"},
        // A field of one bit names its bit.
        {0, "bit 0\nweight 0x0001 = 1\nEN\nEN [0] = 0x0 = 0"},
        // Outside every field, and beyond the documented width.
        {31, "bit 31\nweight 0x80000000 = 2147483648\n1 << 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        EXPECT_EQ(tessarin::bitCellToolTip(model, c.bit), wxString::FromUTF8(c.expected));
    }
    // The tooltip follows the value: a value the field does not list is said so.
    model.setValue(0x30);
    EXPECT_EQ(tessarin::bitCellToolTip(model, 4).AfterLast('\n'), "MODE [6:4] = 0x3 = 3: (no listed meaning)");
}

TEST(BitCellToolTip, WithoutProfileGivesTheFullWidthWeight)
{
    const RegisterModel model;
    EXPECT_EQ(tessarin::bitCellToolTip(model, 17), "bit 17\nweight 0x00020000 = 131072\n1 << 17");
}

TEST(WindowTitle, NamesTheProfileWithoutFolderOrEnding)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"", "Tessarin"},
        {"/home/me/profiles/cfsr.tspr", "cfsr \u2014 Tessarin"},
        {"/p/CFSR.TSPR", "CFSR \u2014 Tessarin"},
        {"/p/regs.v2", "regs.v2 \u2014 Tessarin"},
        {"/p/.tspr", ".tspr \u2014 Tessarin"},
        {"/p/tab\there.tspr", "tab?here \u2014 Tessarin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tessarin::windowTitle(wxString::FromUTF8(c.path)), wxString::FromUTF8(c.title)) << c.path;
}
