// The register under real mouse and keyboard input on the shown window.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

class RegisterInput : public ::testing::Test
{
protected:
    RegisterInput() : fx(true) {}

    TessarinFrm& f() { return fx.frame(); }
    wxString field() { return A::decimal(f())->GetValue(); }

    void click(wxWindow* w)
    {
        const wxString before = field();
        sim.MouseMove(w->GetScreenPosition() + w->GetSize() / 2);
        pumpFor(10ms);
        sim.MouseClick();
        pumpUntil([&] { return field() != before; }, 300ms);
    }

    void typeIntoField(const wxString& text)
    {
        wxTextCtrl* edit = A::decimal(f());
        edit->SetFocus();
        pumpUntil([&] { return wxWindow::FindFocus() == edit; }, 1000ms);
        // GTK selects the whole entry on focus; type at the end instead.
        edit->SetInsertionPointEnd();
        pumpFor(10ms);
        sim.Text(text.utf8_str());
        // Refused keys leave no trace to wait for: they get the whole wait.
        pumpUntil([&] { return field().EndsWith(text); }, 500ms);
    }

    void clearField()
    {
        wxTextCtrl* edit = A::decimal(f());
        edit->SetFocus();
        edit->SetInsertionPointEnd();
        pumpFor(20ms);
        // Every backspace changes the text: count the changes to know the
        // keys have all arrived, as the field may read "0" before and after.
        std::size_t changes = 0;
        const auto count = [&](wxCommandEvent& event) {
            ++changes;
            event.Skip();
        };
        edit->Bind(wxEVT_TEXT, count);
        const std::size_t keys = edit->GetValue().size();
        for (size_t i = keys; i > 0; --i)
            sim.Char(WXK_BACK);
        pumpUntil([&] { return changes >= keys && field() == "0"; }, 1000ms);
        EXPECT_TRUE(edit->Unbind(wxEVT_TEXT, count));
    }

    void expectConsistent()
    {
        wxString why;
        EXPECT_TRUE(A::boxesConsistent(f(), &why)) << why.utf8_string();
    }

    void hideCell(int bit)
    {
        A::cellSizer(f(), bit)->ShowItems(false);
        A::cellSizer(f(), bit)->Layout();
    }

    FrameFixture fx;
    wxUIActionSimulator sim;
};

} // namespace

TEST_F(RegisterInput, PressOnBoxOrCaptionFlipsTheBitAndKeepsFocus)
{
    clearField();
    typeIntoField("10");
    ASSERT_EQ(field(), "010");
    ASSERT_EQ(A::boxesValue(f()), 10u);

    click(A::bit(f(), 5));
    EXPECT_EQ(field(), "42");
    EXPECT_EQ(A::bit(f(), 5)->GetValue(), "1");
    EXPECT_EQ(A::bit(f(), 5)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(wxWindow::FindFocus(), A::decimal(f())) << "a press must not take the focus";

    click(A::label(f(), 5));
    EXPECT_EQ(field(), "10");
    EXPECT_EQ(A::bit(f(), 5)->GetValue(), "0");
    EXPECT_EQ(A::bit(f(), 5)->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(wxWindow::FindFocus(), A::decimal(f()));
    expectConsistent();

    click(A::bit(f(), 31));
    EXPECT_EQ(field(), "2147483658");
    click(A::bit(f(), 1));
    click(A::bit(f(), 3));
    EXPECT_EQ(field(), "2147483648");
    expectConsistent();
}

TEST_F(RegisterInput, AllOnSkipsHiddenCellsAndAllOffClearsThem)
{
    for (int bit = 4; bit <= 7; ++bit)
        hideCell(bit);
    click(A::allOn(f()));
    EXPECT_EQ(field(), "4294967055");
    for (int bit = 4; bit <= 7; ++bit)
        EXPECT_EQ(A::bit(f(), bit)->GetValue(), "0");
    expectConsistent();

    // A hidden cell set by decimal entry survives All On and counts.
    A::decimal(f())->ChangeValue("");
    typeIntoField("16");
    EXPECT_EQ(A::bit(f(), 4)->GetValue(), "1");
    click(A::allOn(f()));
    EXPECT_EQ(field(), "4294967071");
    EXPECT_EQ(A::bit(f(), 4)->GetValue(), "1");

    A::decimal(f())->ChangeValue("123"); // All Off must write even an equal text
    click(A::allOff(f()));
    EXPECT_EQ(field(), "0");
    EXPECT_EQ(A::boxesValue(f()), 0u);
    expectConsistent();
    EXPECT_TRUE(A::isHidden(f(), 4));
}

TEST_F(RegisterInput, AllOffOnAClearRegisterStillRunsDecimalEntry)
{
    // Boxes out of step with the field: only a real text event repairs them.
    A::bit(f(), 9)->ChangeValue("1");
    click(A::allOff(f()));
    pumpFor(50ms);
    EXPECT_EQ(field(), "0");
    EXPECT_EQ(A::bit(f(), 9)->GetValue(), "0");
}

TEST_F(RegisterInput, TypedDecimalSpreadsOverTheCells)
{
    clearField();
    EXPECT_EQ(field(), "0") << "an emptied field is refilled";
    A::decimal(f())->ChangeValue("00");
    typeIntoField("42");
    EXPECT_EQ(field(), "0042");
    EXPECT_EQ(A::boxesValue(f()), 42u);
    expectConsistent();
    // The leading zeros stay until the cells are recalculated.
    click(A::bit(f(), 0));
    click(A::bit(f(), 0));
    EXPECT_EQ(field(), "42");

    clearField();
    A::decimal(f())->ChangeValue("");
    typeIntoField("4294967295");
    EXPECT_EQ(A::boxesValue(f()), 4294967295u);
    expectConsistent();
}

TEST_F(RegisterInput, TheValidatorRefusesWhatCannotBeARegisterValue)
{
    clearField();
    A::decimal(f())->ChangeValue("");
    typeIntoField("12");
    typeIntoField("a- +x");
    EXPECT_EQ(field(), "12");
    EXPECT_EQ(A::boxesValue(f()), 12u);

    clearField();
    A::decimal(f())->ChangeValue("");
    typeIntoField("429496729");
    typeIntoField("6");
    EXPECT_EQ(field(), "429496729");
    typeIntoField("5");
    EXPECT_EQ(field(), "4294967295");
    EXPECT_EQ(A::boxesValue(f()), 4294967295u);
}

TEST_F(RegisterInput, TextTheProgramPutsInTheFieldFollowsTheConversionRules)
{
    wxTextCtrl* edit = A::decimal(f());
    edit->SetValue("77");
    ASSERT_EQ(A::boxesValue(f()), 77u);

    struct Case {
        const char* text;
        std::uint32_t cells;
    };
    // Rejected texts leave the cells at the last good value, text in place.
    for (const Case& c : {Case{"4294967296", 77u}, Case{"12abc", 77u}, Case{" ", 77u}, Case{"42 ", 77u},
                          Case{" 42", 42u}, Case{"+42", 42u}, Case{"-1", 4294967295u},
                          Case{"-4294967295", 1u}, Case{"-4294967296", 1u}}) {
        SCOPED_TRACE(c.text);
        edit->SetValue(c.text);
        EXPECT_EQ(A::boxesValue(f()), c.cells);
        EXPECT_EQ(field(), c.text);
        expectConsistent();
    }
    A::bit(f(), 2)->SetFocus();
    edit->SetValue("abc");
    EXPECT_EQ(wxWindow::FindFocus(), edit) << "a failed conversion puts the focus in the field";

    edit->SetValue("");
    EXPECT_EQ(field(), "0");
    EXPECT_EQ(A::boxesValue(f()), 0u);
    EXPECT_EQ(wxWindow::FindFocus(), edit);
}

TEST_F(RegisterInput, PressesWithAForeignIdChangeNothing)
{
    A::decimal(f())->SetValue("3");
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(A::bit(f(), 0));
    press.SetId(TessarinFrm::ID_WXDECIMALEDIT);
    A::bit(f(), 0)->ProcessWindowEvent(press);
    EXPECT_EQ(field(), "3");
    EXPECT_EQ(A::boxesValue(f()), 3u);
}
