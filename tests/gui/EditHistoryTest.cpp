// The Edit menu on the shown window: the value copied through the real
// clipboard, pasted from anywhere, undone and redone with the keys, and
// restored from the history list by a click.

#include <gtest/gtest.h>

#include "EditCommands.h"
#include "FieldListPanel.h"
#include "GuiTestSupport.h"
#include "HistoryDialog.h"
#include "Typing.h"
#include "register/RegisterHistory.h"

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;
using Ids = WindowIds;

namespace {

// EN and IRQ_EN one bit each, MODE two bits, DIV four, OVF a caption outside the
// fields, bit 20 hidden, and a reset value.
const char* const kProfile = "[Register]\nName=CTRL\nReset=0x00000101\n"
                             "[Field EN]\nLsb=0\n"
                             "[Field MODE]\nLsb=4\nWidth=2\n"
                             "[Field DIV]\nLsb=8\nWidth=4\n"
                             "[Field IRQ_EN]\nLsb=12\n"
                             "[Bit0]\nLabel=EN\n[Bit17]\nLabel=OVF\n[Bit20]\nEnabled=false\n";

const wxString kUntouched = "-- untouched --";

class EditHistory : public ::testing::Test
{
protected:
    EditHistory() : fx(true) {}

    TessarinFrm& f() { return fx.frame(); }
    EditCommands& edit() { return *A::edit(f()); }
    std::uint32_t value() { return A::boxesValue(f()); }
    wxString decimal() { return A::decimal(f())->GetValue(); }
    bool enabled(int id) { return A::menuBar(f())->FindItem(id)->IsEnabled(); }

    void loadProfile()
    {
        A::loadProfile(f(), fx.dir().write("ctrl.tspr", kProfile));
        pumpFor(30ms);
    }

    // A key as the user presses it, with the focus where it is now.
    void key(int keyCode, int modifiers)
    {
        sim.Char(keyCode, modifiers);
        pumpFor(40ms);
    }

    // Ctrl+C with the focus in FOCUS and nothing selected; what it put on
    // the clipboard.
    wxString copyWithKeys(wxTextCtrl* focus)
    {
        setClipboard(kUntouched);
        EXPECT_TRUE(focusField(focus));
        // GTK selects a field's text as the focus comes in.
        focus->SetInsertionPointEnd();
        pumpFor(20ms);
        EXPECT_FALSE(focus->CanCopy());
        sim.Char('c', wxMOD_CONTROL);
        pumpUntil([] { return clipboardText() != kUntouched; }, 1000ms);
        return clipboardText();
    }

    void pasteWithKeys(wxWindow* focus, const wxString& text)
    {
        setClipboard(text);
        ASSERT_TRUE(focusField(focus));
        const wxString before = decimal();
        sim.Char('v', wxMOD_CONTROL);
        pumpUntil([&] { return decimal() != before; }, 800ms);
        pumpFor(30ms);
    }

    void type(wxTextCtrl* field, const char* text)
    {
        typeOver(sim, field, wxString::FromUTF8(text));
    }

    void click(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    FrameFixture fx;
    wxUIActionSimulator sim;
};

} // namespace

TEST_F(EditHistory, EditMenuCopiesTheValueInEachForm)
{
    type(A::decimal(f()), "2147483713");
    ASSERT_EQ(value(), 0x80000041u);

    struct Copy {
        int id;
        const char* text;
    };
    const Copy copies[] = {
        {Ids::ID_MNU_COPYHEX_1724, "0x80000041"},
        {Ids::ID_MNU_COPYDECIMAL_1725, "2147483713"},
        {Ids::ID_MNU_COPYBINARY_1726, "0b10000000000000000000000001000001"},
    };
    for (const Copy& copy : copies) {
        setClipboard(kUntouched);
        sendMenu(f(), copy.id);
        EXPECT_EQ(clipboardText(), copy.text);
    }
    // Names come from a profile: without one there are none to copy.
    EXPECT_FALSE(enabled(Ids::ID_MNU_COPYCEXPRESSION_1727));

    loadProfile();
    EXPECT_TRUE(enabled(Ids::ID_MNU_COPYCEXPRESSION_1727));
    type(A::hex(f()), "0x21031");
    struct Expression {
        const char* hex;
        const char* text;
    };
    const Expression expressions[] = {
        {"0x21031", "EN | (3u << 4) /* MODE */ | IRQ_EN | OVF"},
        {"0", "0"},
        {"0x80000002", "0x80000002u"},
    };
    for (const Expression& e : expressions) {
        type(A::hex(f()), e.hex);
        setClipboard(kUntouched);
        sendMenu(f(), Ids::ID_MNU_COPYCEXPRESSION_1727);
        EXPECT_EQ(clipboardText(), e.text) << e.hex;
    }

    sendMenu(f(), Ids::ID_MNU_UNLOADPROFILE_1198);
    EXPECT_FALSE(enabled(Ids::ID_MNU_COPYCEXPRESSION_1727));
}

TEST_F(EditHistory, CtrlCCopiesTheValueUnlessAFieldHasTextSelected)
{
    type(A::decimal(f()), "42");
    EXPECT_EQ(copyWithKeys(A::decimal(f())), "0x0000002A");

    // A read-only bit box takes the focus as well.
    EXPECT_EQ(copyWithKeys(A::bit(f(), 3)), "0x0000002A");

    // Selected text is the user's to copy.
    ASSERT_TRUE(focusField(A::hex(f())));
    A::hex(f())->SelectAll();
    setClipboard(kUntouched);
    sim.Char('c', wxMOD_CONTROL);
    pumpUntil([] { return clipboardText() != kUntouched; }, 1000ms);
    EXPECT_EQ(clipboardText(), "0000_002A");

    // The menu's Copy does the same as the key.
    ASSERT_TRUE(focusField(A::decimal(f())));
    A::decimal(f())->SelectAll();
    setClipboard(kUntouched);
    sendMenu(f(), Ids::ID_MNU_COPY_1723);
    EXPECT_EQ(clipboardText(), "42");
    A::decimal(f())->SetInsertionPointEnd();
    sendMenu(f(), Ids::ID_MNU_COPY_1723);
    EXPECT_EQ(clipboardText(), "0x0000002A");
}

TEST_F(EditHistory, CtrlVReadsAValueAnywhereAndFieldsPasteTheirOwnText)
{
    struct Paste {
        const char* text;
        std::uint32_t value;
    };
    const Paste pastes[] = {
        {"0x8000_0001", 0x80000001u},
        {"8000_0041", 0x80000041u}, // as the hex field shows it
        {"0000 0000 0000 0000 0000 0000 0010 1010", 42}, // as the binary line shows it
        {" 4294967295\n", 4294967295u},
        {"0b101", 5},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.text);
        pasteWithKeys(A::bit(f(), 7), wxString::FromUTF8(p.text));
        EXPECT_EQ(value(), p.value);
        EXPECT_TRUE(A::boxesConsistent(f()));
        EXPECT_TRUE(edit().pasteProblem().empty());
    }

    // Text that is no value changes nothing, and says why.
    {
        DialogScript boxes;
        boxes.then(wxID_OK);
        pasteWithKeys(A::bit(f(), 7), "not a value");
        pumpUntil([&] { return boxes.allAnswered(); }, 1000ms);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Nothing pasted");
        EXPECT_TRUE(boxes.shown()[0].message.Contains("\"not a value\" is no register value"))
            << boxes.shown()[0].message;
        EXPECT_TRUE(boxes.shown()[0].message.Contains("0x00000005")) << "what the bits still hold";
        EXPECT_EQ(boxes.unexpected(), 0);
    }
    EXPECT_EQ(value(), 5u);
    EXPECT_EQ(decimal(), "5");
    EXPECT_FALSE(edit().pasteProblem().empty());

    // The menu's Paste, from a read-only box.
    setClipboard("0x60");
    ASSERT_TRUE(focusField(A::bit(f(), 7)));
    sendMenu(f(), Ids::ID_MNU_PASTE_1728);
    EXPECT_EQ(value(), 0x60u);

    // A field that takes text pastes into its own text: the binary line's
    // text pasted into the decimal field is no decimal value, so it marks.
    setClipboard("123");
    ASSERT_TRUE(focusField(A::decimal(f())));
    A::decimal(f())->SetInsertionPointEnd();
    sim.Char('v', wxMOD_CONTROL);
    pumpUntil([&] { return decimal() == "96123"; }, 1000ms);
    EXPECT_EQ(decimal(), "96123") << "pasted at the caret, as a field does";
    EXPECT_EQ(value(), 96123u);
}

TEST_F(EditHistory, UndoAndRedoWalkEveryKindOfChange)
{
    EXPECT_FALSE(enabled(Ids::ID_MNU_UNDO_1721));
    EXPECT_FALSE(enabled(Ids::ID_MNU_REDO_1722));

    pressLeft(A::bit(f(), 3));            // a press
    click(A::allOn(f()));                 // All On
    type(A::decimal(f()), "1234");        // one typing run
    setClipboard("0x55");
    ASSERT_TRUE(focusField(A::bit(f(), 1)));
    sendMenu(f(), Ids::ID_MNU_PASTE_1728); // a paste
    loadProfile();                          // a load that changes no bit: no step
    click(A::fieldList(f())->resetButton()); // the documented reset value
    click(A::allOff(f()));                  // All Off
    type(A::hex(f()), "0x100000");          // sets the hidden bit 20, as the hex field may
    loadProfile();                          // a load that clears it
    const std::vector<std::uint32_t> expected = {0, 8, 0xFFFFFFFFu, 1234, 0x55, 0x101, 0, 0x100000, 0};
    EXPECT_TRUE(enabled(Ids::ID_MNU_UNDO_1721));

    // Undone with the keys while the decimal field has the focus.
    ASSERT_TRUE(focusField(A::decimal(f())));
    for (std::size_t i = expected.size() - 1; i-- > 0;) {
        key('z', wxMOD_CONTROL);
        EXPECT_EQ(value(), expected[i]) << "undo to step " << i;
        EXPECT_EQ(decimal(), wxString::Format("%lu", static_cast<unsigned long>(expected[i])));
    }
    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 0u) << "nothing before the first value";
    EXPECT_FALSE(enabled(Ids::ID_MNU_UNDO_1721));

    key('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(value(), 8u);
    key('y', wxMOD_CONTROL);
    EXPECT_EQ(value(), 0xFFFFFFFFu);
    sendMenu(f(), Ids::ID_MNU_REDO_1722);
    EXPECT_EQ(value(), 1234u);
    EXPECT_TRUE(enabled(Ids::ID_MNU_REDO_1722));

    // A new change cuts what Redo would have brought back.
    pressLeft(A::bit(f(), 0));
    EXPECT_EQ(value(), 1235u);
    EXPECT_FALSE(enabled(Ids::ID_MNU_REDO_1722));
    sendMenu(f(), Ids::ID_MNU_REDO_1722);
    EXPECT_EQ(value(), 1235u);
    sendMenu(f(), Ids::ID_MNU_UNDO_1721);
    EXPECT_EQ(value(), 1234u);
}

TEST_F(EditHistory, TypingInAFieldIsOneStepAndAPasteIntoItAnother)
{
    type(A::decimal(f()), "77");
    // Back in the field after the focus was elsewhere: a new run.
    ASSERT_TRUE(focusField(A::bit(f(), 0)));
    type(A::decimal(f()), "1234");
    // Typed on: still the same run.
    sim.Char('5');
    pumpUntil([&] { return decimal() == "12345"; }, 1000ms);
    setClipboard("6");
    sim.Char('v', wxMOD_CONTROL);
    pumpUntil([&] { return decimal() == "123456"; }, 1000ms);
    ASSERT_EQ(value(), 123456u);

    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 12345u) << "the paste was a step of its own";
    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 77u) << "1234 and the 5 typed after it were one run";
    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 0u);

    // Typed in the hex field, then the decimal field, then the hex field again.
    type(A::hex(f()), "ff");
    type(A::decimal(f()), "3");
    type(A::hex(f()), "a");
    const auto& history = edit().history();
    ASSERT_EQ(history.current(), 3u);
    EXPECT_EQ(history.at(1), 0xFFu);
    EXPECT_EQ(history.at(2), 3u);
    EXPECT_EQ(history.at(3), 0xAu);

    // A field's value box in the field list: "12" typed into DIV is one step.
    loadProfile();
    auto* div = dynamic_cast<wxTextCtrl*>(A::fieldList(f())->valueEditor(2));
    ASSERT_NE(div, nullptr);
    type(div, "12");
    ASSERT_EQ(value(), 0xC0Au);
    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 0xAu);
    EXPECT_EQ(div->GetValue(), "0x0");
}

TEST_F(EditHistory, HistoryListNamesTheChangesAndAClickRestoresOne)
{
    loadProfile();
    EXPECT_EQ(wxWindow::FindWindowByName("WxHistoryDialog"), nullptr) << "made only when first shown";
    pressLeft(A::bit(f(), 0));
    pressLeft(A::bit(f(), 4));
    pressLeft(A::bit(f(), 17));
    const wxSize frameSize = f().GetSize();

    sendMenu(f(), Ids::ID_MNU_HISTORY_1729);
    HistoryDialog* dialog = edit().historyDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return dialog->IsShownOnScreen(); }));
    pumpFor(100ms);
    wxListCtrl* list = dialog->list();
    ASSERT_EQ(list->GetItemCount(), 4);
    const char* rows[][2] = {
        {"0x00020011", "OVF"},
        {"0x00000011", "MODE"},
        {"0x00000001", "EN"},
        {"0x00000000", ""},
    };
    for (long row = 0; row < 4; ++row) {
        EXPECT_EQ(list->GetItemText(row, 0), rows[row][0]);
        EXPECT_EQ(list->GetItemText(row, 1), rows[row][1]);
    }
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    // Beside the window and on the screen; the window keeps its size.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(dialog->GetScreenRect())) << "dialog " << dialog->GetScreenRect().x << ","
                                                        << dialog->GetScreenRect().width;
    EXPECT_EQ(f().GetSize(), frameSize);

    // One click on a row.
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(2, rect));
    sim.MouseMove(list->ClientToScreen(wxPoint(rect.x + rect.width / 4, rect.y + rect.height / 2)));
    pumpFor(50ms);
    sim.MouseClick();
    ASSERT_TRUE(pumpUntil([&] { return value() == 1u; }, 1500ms)) << "value " << value();
    EXPECT_EQ(list->GetItemCount(), 4) << "a restore keeps the later values for Redo";
    EXPECT_EQ(list->GetItemState(2, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);

    // Undo and Redo with the keys while the list has the focus.
    ASSERT_TRUE(dialog->IsActive());
    key('z', wxMOD_CONTROL);
    EXPECT_EQ(value(), 0u);
    EXPECT_EQ(list->GetItemState(3, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    key('y', wxMOD_CONTROL);
    EXPECT_EQ(value(), 1u);

    // The list follows the window's changes while it is shown.
    sendMenu(f(), Ids::ID_MNU_REDO_1722);
    EXPECT_EQ(value(), 0x11u);
    EXPECT_EQ(list->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    pressLeft(A::bit(f(), 12));
    EXPECT_EQ(list->GetItemCount(), 4) << "the redo step was cut, the press added";
    EXPECT_EQ(list->GetItemText(0, 0), "0x00001011");
    EXPECT_EQ(list->GetItemText(0, 1), "IRQ_EN");

    // Closed and opened again: the same window.
    dialog->Close();
    pumpUntil([&] { return !dialog->IsShown(); });
    pressLeft(A::bit(f(), 12));
    sendMenu(f(), Ids::ID_MNU_HISTORY_1729);
    EXPECT_EQ(edit().historyDialog(), dialog);
    EXPECT_EQ(list->GetItemCount(), 5);
}
