// The field list under the grid: what it shows of the loaded register's
// fields, and what typing into it or the reset button does to the bits.

#include <gtest/gtest.h>

#include "FieldListPanel.h"
#include "GuiTestSupport.h"

#include <wx/combobox.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

// MODE in bits 6:4 with three named values, COUNT in 15:8 with none; the
// documented reset value sets MODE to FAST and COUNT to 1.
const char* const kFieldsProfile = "[Register]\n"
                                   "Name=CTRL\n"
                                   "Reset=0x00000120\n"
                                   "\n"
                                   "[Field MODE]\n"
                                   "Lsb=4\n"
                                   "Width=3\n"
                                   "Enum=0 OFF stopped\n"
                                   "Enum=1 SLOW one tick a second\n"
                                   "Enum=2 FAST\n"
                                   "\n"
                                   "[Field COUNT]\n"
                                   "Lsb=8\n"
                                   "Width=8\n"
                                   "\n"
                                   "[Bit4]\n"
                                   "Label=MODE0\n";

std::uint32_t valueOf(TessarinFrm& f)
{
    return static_cast<std::uint32_t>(std::stoul(A::decimal(f)->GetValue().ToStdString()));
}

void setValue(TessarinFrm& f, std::uint32_t value)
{
    A::decimal(f)->SetValue(wxString::Format("%lu", static_cast<unsigned long>(value)));
}

class FieldList : public ::testing::Test
{
protected:
    explicit FieldList(bool shown = false) : fx(shown) {}

    TessarinFrm& f() { return fx.frame(); }
    FieldListPanel& list() { return *A::fieldList(f()); }
    wxString rowText(std::size_t row)
    {
        return dynamic_cast<wxTextEntry*>(list().valueEditor(row))->GetValue();
    }
    void load(const std::string& profile)
    {
        A::loadProfile(f(), fx.dir().write("p.tspr", profile));
        pumpFor(20ms);
    }

    FrameFixture fx;
};

class FieldListTyping : public FieldList
{
protected:
    FieldListTyping() : FieldList(true) {}

    // Selects the row's text and types over it, as a user replaces a value.
    void typeOver(std::size_t row, const wxString& text)
    {
        wxWindow* editor = list().valueEditor(row);
        editor->SetFocus();
        pumpUntil([&] { return editor->HasFocus() || wxWindow::FindFocus() == editor ||
                               (wxWindow::FindFocus() && wxWindow::FindFocus()->GetParent() == editor); },
                  1000ms);
        sim.Char('a', wxMOD_CONTROL);
        pumpFor(20ms);
        sim.Text(text.utf8_str());
        pumpUntil([&] { return rowText(row) == text; }, 1000ms);
    }

    wxUIActionSimulator sim;
};

} // namespace

TEST_F(FieldList, ShowsEachFieldAndFollowsTheValue)
{
    const wxSize bare = f().GetSize();
    EXPECT_FALSE(list().IsShown());

    load(kFieldsProfile);
    ASSERT_TRUE(list().IsShown());
    ASSERT_EQ(list().rowCount(), 2u);
    EXPECT_GT(f().GetSize().y, bare.y) << "the frame grows to take the list";
    EXPECT_EQ(wxWindow::FindWindowByName("WxFieldBits0", &f())->GetLabel(), "6:4");
    EXPECT_EQ(wxWindow::FindWindowByName("WxFieldBits1", &f())->GetLabel(), "15:8");

    struct Case {
        std::uint32_t value;
        const char* modeHex;
        const char* modeDecimal;
        const char* meaning;
        const char* countHex;
        const char* countDecimal;
    };
    const Case cases[] = {
        {0, "0x0", "0", "OFF \u2014 stopped", "0x00", "0"},
        {0x10, "0x1", "1", "SLOW \u2014 one tick a second", "0x00", "0"},
        {0xFFFF00A0, "0x2", "2", "FAST", "0x00", "0"},
        {0x0000AB70, "0x7", "7", "(no listed meaning)", "0xAB", "171"},
    };
    for (const Case& c : cases) {
        setValue(f(), c.value);
        EXPECT_EQ(rowText(0), c.modeHex) << c.value;
        EXPECT_EQ(list().decimalText(0)->GetLabel(), c.modeDecimal) << c.value;
        EXPECT_EQ(list().meaningText(0)->GetLabel(), wxString::FromUTF8(c.meaning)) << c.value;
        EXPECT_EQ(rowText(1), c.countHex) << c.value;
        EXPECT_EQ(list().decimalText(1)->GetLabel(), c.countDecimal) << c.value;
        EXPECT_EQ(list().meaningText(1)->GetLabel(), "") << "COUNT lists no values";
    }

    // A press on a cell is followed as well.
    setValue(f(), 0);
    pressLeft(A::bit(f(), 5));
    EXPECT_EQ(rowText(0), "0x2");

    // Unloading takes the list away and gives the window back its size.
    sendMenu(f(), TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    pumpFor(20ms);
    EXPECT_FALSE(list().IsShown());
    EXPECT_EQ(f().GetSize(), bare);
}

TEST_F(FieldList, ResetValueOnlyWhenTheProfileGivesOne)
{
    const wxSize bare = f().GetSize();
    load(kFieldsProfile);
    wxWindow* reset = wxWindow::FindWindowByName("WxResetValueButton", &f());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->GetId(), TessarinFrm::ID_WXRESETVALUEBUTTON);
    EXPECT_EQ(list().GetId(), TessarinFrm::ID_WXFIELDLIST);
    EXPECT_TRUE(reset->IsShown());

    setValue(f(), 0xFFFFFFFF);
    wxCommandEvent click(wxEVT_BUTTON, reset->GetId());
    click.SetEventObject(reset);
    reset->ProcessWindowEvent(click);
    EXPECT_EQ(valueOf(f()), 0x120u);
    EXPECT_EQ(A::boxesValue(f()), 0x120u);
    EXPECT_EQ(list().meaningText(0)->GetLabel(), "FAST");

    // Fields without a reset value: the list, no button.
    load("[Field EN]\nLsb=0\nWidth=1\n");
    EXPECT_TRUE(list().IsShown());
    EXPECT_FALSE(reset->IsShown());
    EXPECT_EQ(list().rowCount(), 1u);

    // Only bit captions: the window as it is without a profile.
    load("[Bit0]\nLabel=EN\n");
    EXPECT_FALSE(list().IsShown());
    EXPECT_EQ(f().GetSize(), bare);
}

TEST_F(FieldListTyping, TypingAValueSetsExactlyTheFieldsBits)
{
    load(kFieldsProfile);
    setValue(f(), 0xFFFFFFFF);

    typeOver(1, "0");
    EXPECT_EQ(valueOf(f()), 0xFFFF00FFu);
    typeOver(1, "0x2a");
    EXPECT_EQ(valueOf(f()), 0xFFFF2AFFu);
    EXPECT_EQ(A::boxesValue(f()), 0xFFFF2AFFu);
    EXPECT_EQ(list().decimalText(1)->GetLabel(), "42");
    EXPECT_FALSE(list().isInvalid(1));

    // Too wide for COUNT: refused and shown. Keys count as they are typed,
    // so the bits keep what "25" made of them, not a value cut to fit.
    typeOver(1, "256");
    EXPECT_TRUE(list().isInvalid(1));
    EXPECT_EQ(valueOf(f()), 0xFFFF19FFu);
    EXPECT_EQ(rowText(1), "256") << "the refused text stays to be corrected";
    EXPECT_TRUE(list().valueEditor(1)->GetToolTipText().Contains("0 to 255"));
    typeOver(1, "0b1");
    EXPECT_FALSE(list().isInvalid(1));
    EXPECT_EQ(valueOf(f()), 0xFFFF01FFu);

    // A name the field lists, typed as a user remembers it.
    typeOver(0, "slow");
    EXPECT_EQ(valueOf(f()), 0xFFFF019Fu);
    EXPECT_EQ(list().meaningText(0)->GetLabel(), wxString::FromUTF8("SLOW \u2014 one tick a second"));
    typeOver(0, "SLOWER");
    EXPECT_TRUE(list().isInvalid(0));
    EXPECT_EQ(valueOf(f()), 0xFFFF019Fu);

    // Leaving the box puts the value the bits hold back in it.
    list().valueEditor(1)->SetFocus();
    pumpFor(50ms);
    EXPECT_EQ(rowText(0), "0x1");
    EXPECT_FALSE(list().isInvalid(0));
}

TEST_F(FieldList, ChoosingANameFromTheListSetsItsValue)
{
    load(kFieldsProfile);
    setValue(f(), 0xFFFFFFFF);
    auto* combo = dynamic_cast<wxComboBox*>(list().valueEditor(0));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(2), "FAST");

    combo->SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    chosen.SetInt(2);
    combo->ProcessWindowEvent(chosen);
    pumpFor(20ms);
    EXPECT_EQ(valueOf(f()), 0xFFFFFFAFu);
    EXPECT_EQ(rowText(0), "0x2");
    EXPECT_EQ(list().meaningText(0)->GetLabel(), "FAST");
}
