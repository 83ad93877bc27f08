// One rule for what a field's value means and how it is written, whichever
// view shows it: the cell tooltip, the field list and tspr decode; and one
// rule for applying a documented reset value, for the window and tspr
// encode --from-reset.

#include <gtest/gtest.h>

#include "profile/ProfileRules.h"
#include "register/BitCellToolTip.h"
#include "register/FieldEntry.h"
#include "register/FieldValues.h"
#include "register/RegisterModel.h"

#include <string>
#include <vector>

namespace {

tessarin::ProfileLayout layoutOf(std::initializer_list<const char*> lines)
{
    std::vector<wxString> text;
    for (const char* line : lines)
        text.emplace_back(wxString::FromUTF8(line));
    return tessarin::interpretProfileLines(text);
}

// What decode prints after a field's value, as tspr writes it; "!" marks a
// finding.
std::string decodedMeaning(const tessarin::DecodedItem& item)
{
    std::string text;
    if (item.meaning)
        text = item.meaning->name;
    else if (item.contradicts)
        text = "(none of the listed values)";
    else if (item.unlisted)
        text = "(no listed meaning)";
    return text + (item.finding() ? "!" : "");
}

} // namespace

TEST(FieldMeaning, TooltipListAndDecodeFollowOneRule)
{
    const tessarin::ProfileLayout layout =
        layoutOf({"[Register]", "Width=32",
                  // Both sides, the read side only, the write side only.
                  "[Field MODE]", "Lsb=4", "Width=2", "EnumRead=0 OFF", "Enum=1 SLOW slow clock", "EnumWrite=3 KICK",
                  // Only what may be written: nothing names a value read.
                  "[Field CMD]", "Lsb=8", "Width=2", "EnumWrite=1 START", "EnumWrite=2 STOP",
                  "[Field CNT]", "Lsb=12", "Width=8",
                  "[Field LVL]", "Lsb=20", "Width=2", "Enum=0 LOW", "Enum=default OTHER any other level"});
    tessarin::RegisterModel model;
    model.load(layout);
    const tessarin::ProfileView view = tessarin::viewOf(layout);
    const tessarin::RegisterDecoder decoder(model.description(), view);

    struct Case {
        const char* field;
        std::uint32_t value;
        const char* list;    // the field list's Meaning
        const char* tooltip; // the field's line in a cell's tooltip
        const char* decode;  // what decode says after the value
    };
    const Case cases[] = {
        {"MODE", 0, "OFF", "MODE [5:4] = 0x0 = 0: OFF", "OFF"},
        {"MODE", 1, "SLOW \u2014 slow clock", "MODE [5:4] = 0x1 = 1: SLOW", "SLOW"},
        // KICK names a write; reading 3 is none of the values read gives.
        {"MODE", 3, "(no listed meaning)", "MODE [5:4] = 0x3 = 3: (no listed meaning)", "(none of the listed values)!"},
        {"CMD", 1, "(no listed meaning)", "CMD [9:8] = 0x1 = 1: (no listed meaning)", "(no listed meaning)"},
        {"CMD", 0, "(no listed meaning)", "CMD [9:8] = 0x0 = 0: (no listed meaning)", "(no listed meaning)"},
        // Padded to the field's width, like the list's value box.
        {"CNT", 5, "", "CNT [19:12] = 0x05 = 5", ""},
        {"LVL", 0, "LOW", "LVL [21:20] = 0x0 = 0: LOW", "LOW"},
        {"LVL", 3, "OTHER \u2014 any other level", "LVL [21:20] = 0x3 = 3: OTHER", "OTHER"},
    };
    std::vector<tessarin::DecodedItem> items;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + std::to_string(c.value));
        const auto& fields = model.description().fields;
        const auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == c.field; });
        ASSERT_NE(at, fields.end());
        const std::size_t index = static_cast<std::size_t>(at - fields.begin());
        model.setValue(0);
        ASSERT_TRUE(model.setField(index, c.value));
        EXPECT_EQ(model.fieldValue(index), c.value);

        EXPECT_EQ(tessarin::fieldMeaning(*at, c.value), wxString::FromUTF8(c.list));
        EXPECT_EQ(tessarin::bitCellToolTip(model, at->lsb).AfterLast('\n'), wxString::FromUTF8(c.tooltip));
        decoder.decode(model.value(), items);
        const auto item = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.field == &*at; });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->value, c.value);
        EXPECT_EQ(decodedMeaning(*item), c.decode);
    }
}

TEST(FieldMeaning, ManyFieldsOnOneBitKeepTheTooltipShort)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        for (const std::string& line : {"[Field F" + std::to_string(i) + "]", std::string("Lsb=3")})
            lines.push_back(line);
    std::vector<wxString> text(lines.begin(), lines.end());
    tessarin::RegisterModel model;
    model.load(tessarin::interpretProfileLines(text));
    const wxString tip = tessarin::bitCellToolTip(model, 3);
    EXPECT_TRUE(tip.Contains("F15 [3]"));
    EXPECT_FALSE(tip.Contains("F16 [3]"));
    EXPECT_TRUE(tip.EndsWith(wxString::FromUTF8("\u2026 and 24 more fields"))) << tip;
}

TEST(ResetValue, AppliedWithinMaskAndWidthAlike)
{
    struct Case {
        const char* width;
        const char* reset;
        const char* mask; // nullptr: no ResetMask=
        std::uint32_t from;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"8", "0xFF", "0x0F", 0, 0x0F},
        {"8", "0xFF", "0x0F", 0xF0, 0xFF},
        // Bit 8 is beyond the register: never set from its reset value.
        {"8", "0x1FF", nullptr, 0, 0xFF},
        {"8", "0x1FF", "0xFFFF", 0, 0xFF},
        // Bits beyond the width keep what they hold.
        {"8", "0x00", nullptr, 0xFFFF, 0xFF00},
        {"16", "0x1230", "0xFFF0", 0xFFFF000F, 0xFFFF123F},
        {"32", "0x80000001", nullptr, 0x7FFFFFFE, 0x80000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.reset + " " + (c.mask ? c.mask : "-"));
        std::vector<wxString> lines = {"[Register]", wxString("Width=") + c.width, wxString("Reset=") + c.reset};
        if (c.mask)
            lines.push_back(wxString("ResetMask=") + c.mask);
        tessarin::RegisterModel model;
        model.load(tessarin::interpretProfileLines(lines));
        EXPECT_EQ(tessarin::withResetValue(model.description(), c.from), c.expected);
        // The window's button: the same rule on the value it holds.
        model.setValue(c.from);
        EXPECT_TRUE(model.applyReset());
        EXPECT_EQ(model.value(), c.expected);
    }
}
