// The register under real mouse and keyboard input on the shown window.

#include <gtest/gtest.h>

#include "NotAValueMark.h"
#include "Typing.h"
#include "GuiTestSupport.h"

#include <functional>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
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
        testing_support::focusAtEnd(A::decimal(f()));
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

    // Through a profile, as a user hides one: the register knows its hidden
    // bits, and a profile leaves the visibility it does not state alone.
    void hideCell(int bit)
    {
        const wxString name = wxString::Format("hide%d.tspr", bit);
        A::loadProfile(f(), fx.dir().write(name, wxString::Format("[Bit%d]\nEnabled=false\n", bit).utf8_string()));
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

namespace {

void putOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

} // namespace

TEST_F(RegisterInput, AnEmptiedFieldShowsAZeroThatTheNextKeyReplaces)
{
    wxTextCtrl* edit = A::decimal(f());
    // How the field is emptied or its text replaced; the keys typed after.
    struct Case {
        const char* name;
        std::function<void()> clear;
        const char* typed;
        std::uint32_t value;
    };
    const auto backspaces = [&] {
        edit->SetInsertionPointEnd();
        for (int i = 0; i < 3; ++i)
            sim.Char(WXK_BACK);
    };
    const auto deletes = [&] {
        edit->SetInsertionPoint(0);
        for (int i = 0; i < 3; ++i)
            sim.Char(WXK_DELETE);
    };
    const auto selectAll = [&] { sim.Char('a', wxMOD_CONTROL); };
    const auto selectAllAndDelete = [&] {
        selectAll();
        sim.Char(WXK_DELETE);
    };
    const auto pasteOver = [&] {
        putOnClipboard("42");
        selectAll();
        sim.Char('v', wxMOD_CONTROL);
    };
    const Case cases[] = {
        {"BackSpace to empty, then type", backspaces, "42", 42u},
        {"Delete to empty, then type", deletes, "5", 5u},
        {"select all and Delete, then type", selectAllAndDelete, "7", 7u},
        {"select all and type over it", selectAll, "5", 5u},
        {"paste over a selection", pasteOver, "", 42u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetValue("123");
        edit->SetFocus();
        ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == edit; }, 1000ms));
        pumpFor(20ms);
        c.clear();
        sim.Text(c.typed);
        const wxString expected = wxString::Format("%u", c.value);
        EXPECT_TRUE(pumpUntil([&] { return field() == expected; }, 1500ms)) << "field reads " << field();
        pumpFor(50ms); // nothing more may follow
        EXPECT_EQ(field(), expected);
        EXPECT_EQ(A::boxesValue(f()), c.value);
        expectConsistent();
    }

    // Emptied and left so: the field reads "0" and the cells are clear.
    edit->SetValue("9");
    edit->SetFocus();
    edit->SetInsertionPointEnd();
    pumpFor(20ms);
    sim.Char(WXK_BACK);
    EXPECT_TRUE(pumpUntil([&] { return field() == "0" && A::boxesValue(f()) == 0; }, 1000ms));
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1) << "the refilled 0 is selected";
}

TEST_F(RegisterInput, FastPressesEachFlipTheBit)
{
    struct Case {
        int bit;
        bool onCaption;
        int presses;
        int gapMs;
    };
    // Presses closer than the double-click time come as double clicks (and
    // on a value box also twice over); every press must still count once.
    const Case cases[] = {
        {3, false, 3, 100}, {4, true, 3, 100}, {5, false, 3, 250}, {6, true, 3, 250},
        {9, false, 2, 100}, {10, true, 2, 100}, {11, false, 4, 150}, {12, true, 5, 150},
    };
    ASSERT_GT(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 250) << "the presses would not be double clicks";
    std::uint32_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.presses << " presses " << c.gapMs << " ms apart on the "
                                          << (c.onCaption ? "caption" : "value box") << " of bit " << c.bit);
        wxWindow* target = c.onCaption ? static_cast<wxWindow*>(A::label(f(), c.bit)) : A::bit(f(), c.bit);
        sim.MouseMove(target->GetScreenPosition() + target->GetSize() / 2);
        pumpFor(20ms);
        for (int i = 0; i < c.presses; ++i) {
            sim.MouseClick();
            pumpFor(std::chrono::milliseconds(c.gapMs));
        }
        if (c.presses % 2)
            expected |= 1u << c.bit;
        pumpUntil([&] { return A::boxesValue(f()) == expected; }, 1000ms);
        pumpFor(100ms); // a surplus report would arrive by now
        EXPECT_EQ(A::boxesValue(f()), expected);
        EXPECT_EQ(field(), wxString::Format("%u", expected));
        EXPECT_EQ(wxWindow::FindFocus(), A::decimal(f())) << "a press must not take the focus";
    }
    expectConsistent();
}

TEST_F(RegisterInput, PastedTextThatIsNoValueIsShownAsSuchAndKept)
{
    namespace field_mark = tessarin::notavalue;
    wxTextCtrl* edit = A::decimal(f());
    const wxColour plainBackground = edit->GetBackgroundColour();
    const wxColour plainForeground = edit->GetForegroundColour();
    const auto paste = [&](const wxString& text) {
        putOnClipboard(text);
        edit->SetFocus();
        pumpUntil([&] { return wxWindow::FindFocus() == edit; }, 1000ms);
        sim.Char('a', wxMOD_CONTROL);
        sim.Char('v', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return field() == text; }, 1500ms)) << "field reads " << field();
    };
    const auto expectMarked = [&](bool marked) {
        EXPECT_EQ(edit->GetBackgroundColour() == field_mark::background(), marked);
        EXPECT_EQ(edit->GetForegroundColour() == field_mark::foreground(), marked);
        EXPECT_EQ(edit->GetToolTip() != nullptr, marked);
        if (!marked) {
            EXPECT_EQ(edit->GetBackgroundColour(), plainBackground);
            EXPECT_EQ(edit->GetForegroundColour(), plainForeground);
        }
    };

    edit->SetValue("77");
    // A hex or binary value pasted here is taken (see NumberFieldsTest);
    // a prefix with nothing after it is no value.
    for (const wxString& pasted : {wxString("0x"), wxString("12abc"), wxString::FromUTF8("\xef\xbc\x94\xef\xbc\x92")}) {
        SCOPED_TRACE(pasted.utf8_string());
        paste(pasted);
        EXPECT_EQ(A::boxesValue(f()), 77u);
        expectMarked(true);
        EXPECT_TRUE(edit->GetToolTipText().StartsWith("Not a register value"));
        EXPECT_TRUE(edit->GetToolTipText().Contains("77")) << "the tooltip names what the bits hold";

        // Leaving the field keeps the text (the toolkit would empty it) and the mark.
        sim.Char(WXK_TAB);
        EXPECT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() != edit; }, 1000ms));
        pumpFor(20ms);
        EXPECT_EQ(field(), pasted);
        expectMarked(true);
        EXPECT_EQ(A::boxesValue(f()), 77u);
    }

    paste("9");
    EXPECT_EQ(A::boxesValue(f()), 9u);
    expectMarked(false);

    // A value in another form is still tidied when the field is left.
    edit->SetValue("0042");
    sim.Char(WXK_TAB);
    EXPECT_TRUE(pumpUntil([&] { return field() == "42"; }, 1000ms)) << "field reads " << field();
    EXPECT_EQ(A::boxesValue(f()), 42u);
    expectMarked(false);
}

// 0x or 0b typed at the start reads the rest as hex or binary, as a paste
// does: "0x60" is 96, never 60. The text stays as typed until the field is
// left, then reads in decimal like every other value.
TEST_F(RegisterInput, TypedHexOrBinaryPrefixReadsTheRestInThatBase)
{
    wxTextCtrl* edit = A::decimal(f());
    struct Case {
        const char* how;
        bool clearFirst; // else the text is selected and typed over
        const char* typed;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"typed over a selection", false, "0x60", 0x60u},
        {"cleared, then typed", true, "0X1f", 0x1Fu},
        {"binary typed over", false, "0b101", 5u},
        {"binary in capitals, cleared first", true, "0B1_1", 3u},
        {"all 32 bits", false, "0xFFFFFFFF", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        edit->SetValue("77");
        if (c.clearFirst) {
            clearField();
            // The refilled "0" is selected: the first key replaces it.
            testing_support::focusField(edit);
            sim.Text(c.typed);
            EXPECT_TRUE(pumpUntil([&] { return field() == c.typed; }, 1500ms)) << "field reads " << field();
        } else {
            testing_support::typeOver(sim, edit, c.typed);
        }
        EXPECT_EQ(field(), c.typed) << "the field keeps what is being typed";
        EXPECT_EQ(A::boxesValue(f()), c.value);
        EXPECT_EQ(A::hex(f())->GetValue(), wxString::Format("%04X_%04X", c.value >> 16, c.value & 0xFFFF));
        EXPECT_FALSE(tessarin::notavalue::isMarked(*edit));
        expectConsistent();

        sim.Char(WXK_TAB);
        const wxString decimal = wxString::Format("%u", c.value);
        EXPECT_TRUE(pumpUntil([&] { return field() == decimal; }, 1000ms)) << "field reads " << field();
        EXPECT_EQ(A::boxesValue(f()), c.value);
        pumpFor(30ms);
        EXPECT_FALSE(tessarin::notavalue::isMarked(*edit));
    }

    // A prefix with no digits yet is a value on its way while typed; left
    // so, it is no value and says so, and the bits keep theirs.
    testing_support::typeOver(sim, edit, "5");
    testing_support::focusAtEnd(edit);
    sim.Char(WXK_BACK);
    sim.Text("0x");
    EXPECT_TRUE(pumpUntil([&] { return field() == "0x"; }, 1000ms));
    pumpFor(50ms);
    EXPECT_FALSE(tessarin::notavalue::isMarked(*edit));
    EXPECT_EQ(A::boxesValue(f()), 0u) << "the 0 typed first is a value";
    // A refused key's moment over, the prefix is still on its way.
    sim.Char('g');
    EXPECT_TRUE(pumpUntil([&] { return tessarin::notavalue::isMarked(*edit); }, 1000ms));
    EXPECT_TRUE(pumpUntil([&] { return !tessarin::notavalue::isMarked(*edit); },
                          std::chrono::milliseconds(DecimalFieldPanel::kRefusalShownMs + 1500)));
    EXPECT_EQ(field(), "0x");
    sim.Char(WXK_TAB);
    EXPECT_TRUE(pumpUntil([&] { return tessarin::notavalue::isMarked(*edit); }, 1000ms));
    EXPECT_EQ(field(), "0x");
    EXPECT_EQ(A::boxesValue(f()), 0u);
}

// Every key the field refuses shows on the field for a moment, with what
// it takes as its tooltip; a key it takes never leaves a mark.
TEST_F(RegisterInput, ARefusedKeyIsShownForAMomentNeverInSilence)
{
    wxTextCtrl* edit = A::decimal(f());
    struct Case {
        const char* start; // typed over the field first
        int key;
        const char* says;  // part of the tooltip
    };
    const Case cases[] = {
        {"12", 'q', "0x for hex"},
        {"12", '-', "decimal digits"},
        {"12", 'x', "0b for binary"},
        {"429496729", '6', "4294967296 would pass 4294967295"},
        {"0x1", 'g', "hex digits"},
        {"0b1", '2', "binary digits 0 and 1"},
        {"0xFFFFFFFF", 'F', "more than 32 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " then " << static_cast<char>(c.key));
        testing_support::typeOver(sim, edit, c.start);
        ASSERT_EQ(field(), c.start);
        const std::uint32_t before = A::boxesValue(f());
        ASSERT_FALSE(tessarin::notavalue::isMarked(*edit));

        sim.Char(c.key);
        EXPECT_TRUE(pumpUntil([&] { return tessarin::notavalue::isMarked(*edit); }, 1000ms)) << "refused in silence";
        EXPECT_EQ(field(), c.start);
        EXPECT_EQ(A::boxesValue(f()), before);
        EXPECT_NE(edit->GetToolTipText().Find(c.says), wxNOT_FOUND) << edit->GetToolTipText();

        // The mark is for a moment, not for good (once is enough to wait).
        if (&c == &cases[0]) {
            EXPECT_TRUE(pumpUntil([&] { return !tessarin::notavalue::isMarked(*edit); },
                                  std::chrono::milliseconds(DecimalFieldPanel::kRefusalShownMs + 1500)));
            EXPECT_EQ(edit->GetToolTip(), nullptr);
        }
    }

    // A key taken right after a refused one ends the mark at once.
    testing_support::typeOver(sim, edit, "12");
    sim.Char('z');
    ASSERT_TRUE(pumpUntil([&] { return tessarin::notavalue::isMarked(*edit); }, 1000ms));
    sim.Char('3');
    EXPECT_TRUE(pumpUntil([&] { return field() == "123"; }, 1000ms));
    EXPECT_FALSE(tessarin::notavalue::isMarked(*edit));
    EXPECT_EQ(A::boxesValue(f()), 123u);

    // Text a paste left that is no value keeps its lasting mark once a
    // refused key's moment is over.
    putOnClipboard("12abc");
    testing_support::focusField(edit);
    sim.Char('a', wxMOD_CONTROL);
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(pumpUntil([&] { return field() == "12abc"; }, 1500ms));
    edit->SetInsertionPointEnd();
    sim.Char('-');
    EXPECT_TRUE(pumpUntil([&] { return edit->GetToolTipText().Contains("refused"); }, 1000ms));
    EXPECT_TRUE(pumpUntil([&] { return edit->GetToolTipText().StartsWith("Not a register value"); },
                          std::chrono::milliseconds(DecimalFieldPanel::kRefusalShownMs + 1500)));
    EXPECT_TRUE(tessarin::notavalue::isMarked(*edit));
    EXPECT_EQ(A::boxesValue(f()), 123u);
}
