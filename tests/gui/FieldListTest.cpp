// The field list under the grid: what it shows of the loaded register's
// fields, and what typing into it or the reset button does to the bits.

#include <gtest/gtest.h>

#include "FieldListPanel.h"
#include "GuiTestSupport.h"

#include <algorithm>
#include <string>

#include <gtk/gtk.h>
#include <wx/combobox.h>
#include <wx/display.h>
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

    // Too wide for COUNT: refused and shown. Only a whole text that is a
    // value sets the field, so the bits keep what they held before the
    // entry, not what "25" made of them, nor a value cut to fit.
    typeOver(1, "256");
    EXPECT_TRUE(list().isInvalid(1));
    EXPECT_EQ(valueOf(f()), 0xFFFF2AFFu);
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

namespace {

// One-bit fields round and round the 32 bits: F0 on bit 0, F1 on bit 1, ...
std::string oneBitFields(std::size_t count)
{
    std::string text = "[Register]\nName=MANY\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "[Field F" + std::to_string(i) + "]\nLsb=" + std::to_string(i % 32) + "\nWidth=1\n";
    return text;
}

wxString accessibleId(wxWindow& window)
{
    AtkObject* object = gtk_widget_get_accessible(static_cast<GtkWidget*>(window.GetHandle()));
    const char* id = atk_object_get_accessible_id(object);
    return id ? wxString::FromUTF8(id) : wxString();
}

wxString accessibleName(wxWindow& window)
{
    AtkObject* object = gtk_widget_get_accessible(static_cast<GtkWidget*>(window.GetHandle()));
    const char* name = atk_object_get_name(object);
    return name ? wxString::FromUTF8(name) : wxString();
}

// What the label really draws, past any mnemonic handling.
wxString drawnText(wxWindow& label)
{
    return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label.GetHandle())));
}

std::size_t descendants(const wxWindow& window)
{
    std::size_t count = 0;
    for (const wxWindow* child : window.GetChildren())
        count += 1 + descendants(*child);
    return count;
}

} // namespace

TEST_F(FieldListTyping, AListOfAnySizeShowsOnlyTheRowsInSightAndScrollsThroughAll)
{
    load(oneBitFields(65536));
    ASSERT_TRUE(list().IsShown());
    ASSERT_EQ(list().rowCount(), 65536u);
    EXPECT_EQ(list().rowsInSight(), 8u);
    EXPECT_LT(descendants(list()), 100u) << "widgets for the rows in sight only";
    EXPECT_EQ(list().valueEditor(8), nullptr);

    // Tab from the last row in sight brings the next field into it.
    typeOver(7, "1");
    EXPECT_EQ(valueOf(f()), 0x80u);
    sim.Char(WXK_TAB);
    pumpUntil([&] { return list().firstRowInSight() == 1; }, 1000ms);
    EXPECT_EQ(list().firstRowInSight(), 1u);
    wxWindow* focused = wxWindow::FindFocus();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == list().valueEditor(8) || focused->GetParent() == list().valueEditor(8));
    EXPECT_EQ(list().valueEditor(8)->GetName(), "WxFieldValue8");
    EXPECT_EQ(wxWindow::FindWindowByName("WxFieldName8", &f())->GetLabel(), "F8");
    EXPECT_EQ(wxWindow::FindWindowByName("WxFieldName0", &f()), nullptr) << "F0 scrolled out of sight";

    // Far down the list, a row shows its own field, and typing sets its bit.
    list().scrollToRow(40000);
    ASSERT_NE(list().valueEditor(40000), nullptr);
    EXPECT_EQ(wxWindow::FindWindowByName("WxFieldBits40000", &f())->GetLabel(), "0"); // 40000 % 32
    EXPECT_EQ(list().nameText(40000)->GetLabelText(), "F40000");
    typeOver(40000, "1");
    EXPECT_EQ(valueOf(f()), 0x81u);
    EXPECT_EQ(list().decimalText(40000)->GetLabel(), "1");
    EXPECT_EQ(rowText(39999), "0x0"); // bit 31
    EXPECT_EQ(list().valueEditor(40001), nullptr);

    // The headings stay above the rows however far the list scrolled.
    wxWindow* rows = wxWindow::FindWindowByName("WxFieldRows", &f());
    const wxWindowList& children = rows->GetChildren();
    const auto heading = std::find_if(children.begin(), children.end(),
                                      [](const wxWindow* w) { return w->GetLabel() == "Field"; });
    ASSERT_NE(heading, children.end());
    EXPECT_TRUE((*heading)->IsShown());
    EXPECT_LT(screenRect(*heading).GetBottom(), screenRect(list().nameText(list().firstRowInSight())).GetTop());
    EXPECT_LE(f().GetSize().y, wxGetDisplaySize().y);
}

TEST_F(FieldListTyping, ALongListOfNamedValuesOffersTheNamesThatFitTheText)
{
    std::string profile = "[Field MODE]\nLsb=0\nWidth=16\n";
    for (int i = 0; i < 10000; ++i)
        profile += "Enum=" + std::to_string(i) + " NAME_" + std::to_string(i) + "\n";
    load(profile);
    auto* combo = dynamic_cast<wxComboBox*>(list().valueEditor(0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 0u) << "nothing listed before the box is entered";

    typeOver(0, "name_99");
    EXPECT_EQ(valueOf(f()), 99u);
    ASSERT_GT(combo->GetCount(), 10u);
    EXPECT_LE(combo->GetCount(), 64u);
    EXPECT_EQ(combo->GetString(0), "NAME_99");
    EXPECT_EQ(combo->GetString(1), "NAME_990");

    typeOver(0, "name_9999");
    EXPECT_EQ(combo->GetCount(), 1u);
    EXPECT_EQ(valueOf(f()), 9999u);
    EXPECT_EQ(list().meaningText(0)->GetLabel(), "NAME_9999");
    EXPECT_EQ(rowText(0), "name_9999") << "the list changed under the text, not the text";
}

TEST_F(FieldList, TextsFromTheProfileShowAsWritten)
{
    load("[Field A&B]\nLsb=0\nWidth=2\nEnum=1 R&D research && development\n"
         "[Field X&&Y]\nLsb=4\nWidth=1\n");
    setValue(f(), 1);
    struct Case {
        wxWindow* label;
        const char* shown;
    };
    const Case cases[] = {
        {list().nameText(0), "A&B"},
        {list().nameText(1), "X&&Y"},
        {list().meaningText(0), "R&D \u2014 research && development"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(drawnText(*c.label), wxString::FromUTF8(c.shown));
        EXPECT_EQ(dynamic_cast<wxStaticText*>(c.label)->GetLabelText(), wxString::FromUTF8(c.shown));
    }
    EXPECT_EQ(dynamic_cast<wxComboBox*>(list().valueEditor(0))->GetString(0), "R&D");
}

TEST_F(FieldListTyping, RowsLoadedLaterCarryTheirNamesForAssistiveTechnology)
{
    // The window is up and has given its widgets their ids; the profile
    // comes afterwards, as from the menu.
    pumpFor(200ms);
    load(oneBitFields(20));
    for (std::size_t row = 0; row < list().rowsInSight(); ++row) {
        SCOPED_TRACE(row);
        const wxString n = wxString::Format("%zu", row);
        EXPECT_EQ(accessibleId(*list().nameText(row)), "WxFieldName" + n);
        EXPECT_EQ(accessibleId(*list().valueEditor(row)), "WxFieldValue" + n);
        EXPECT_EQ(accessibleId(*list().decimalText(row)), "WxFieldDecimal" + n);
        EXPECT_EQ(accessibleId(*list().meaningText(row)), "WxFieldMeaning" + n);
        EXPECT_EQ(accessibleName(*list().valueEditor(row)), "F" + n + " value");
    }
    // A row that scrolls into sight takes the names of the field it shows.
    list().scrollToRow(19);
    EXPECT_EQ(accessibleId(*list().valueEditor(19)), "WxFieldValue19");
    EXPECT_EQ(accessibleName(*list().valueEditor(19)), "F19 value");
}

TEST_F(FieldListTyping, ALongNameNeverPushesValueAndMeaningOffTheScreen)
{
    for (const std::size_t length : {196u, 60000u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'N');
        load("[Field " + name + "]\nLsb=0\nWidth=4\nEnum=3 THREE\n[Field B]\nLsb=4\nWidth=4\n");
        pumpFor(50ms);
        const wxRect screen = wxDisplay(0u).GetClientArea();
        const wxRect frame = screenRect(&f());
        EXPECT_LE(frame.width, screen.width);
        for (wxWindow* part : {list().valueEditor(0), static_cast<wxWindow*>(list().meaningText(0))}) {
            const wxRect r = screenRect(part);
            EXPECT_GE(r.GetLeft(), frame.GetLeft());
            EXPECT_LE(r.GetRight(), frame.GetRight());
            EXPECT_LE(r.GetRight(), screen.GetRight());
        }
        EXPECT_LT(list().nameText(0)->GetSize().x, screen.width / 3);
        // The whole name in the tooltip, as far as a tooltip can show it.
        EXPECT_TRUE(list().nameText(0)->GetToolTipText().StartsWith(wxString(name.substr(0, 1000))));
        // Still a working row.
        typeOver(0, "3");
        EXPECT_EQ(list().meaningText(0)->GetLabel(), "THREE");
    }
}

TEST_F(FieldListTyping, AnEntryThatIsNoValueLeavesTheBitsAsTheyWere)
{
    load("[Field NIBBLE]\nLsb=4\nWidth=4\n[Field LOW]\nLsb=0\nWidth=4\n");
    setValue(f(), 0x35);

    // "1" alone would fit; "16" does not, and the bits go back to 3.
    typeOver(0, "16");
    EXPECT_TRUE(list().isInvalid(0));
    EXPECT_EQ(valueOf(f()), 0x35u);
    EXPECT_EQ(A::boxesValue(f()), 0x35u);
    EXPECT_EQ(list().decimalText(0)->GetLabel(), "3");

    // Tab leaves the box: it shows the field's value again, and says why.
    sim.Char(WXK_TAB);
    pumpUntil([&] { return rowText(0) == "0x3"; }, 1000ms);
    EXPECT_EQ(rowText(0), "0x3");
    EXPECT_FALSE(list().isInvalid(0));
    EXPECT_TRUE(list().valueEditor(0)->GetToolTipText().Contains("set nothing")) << list().valueEditor(0)->GetToolTipText();
    EXPECT_EQ(valueOf(f()), 0x35u);

    // A value that fits, typed after it, is taken as usual.
    typeOver(0, "9");
    EXPECT_EQ(valueOf(f()), 0x95u);
    EXPECT_FALSE(list().isInvalid(0));
}
