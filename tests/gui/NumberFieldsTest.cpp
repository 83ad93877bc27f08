// Hex, decimal and binary kept in step under real typing and pasting on the
// shown window.

#include <gtest/gtest.h>

#include "NotAValueMark.h"
#include "Typing.h"
#include "GuiTestSupport.h"

#include <functional>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

class NumberFields : public ::testing::Test
{
protected:
    NumberFields() : fx(true) {}

    TessarinFrm& f() { return fx.frame(); }
    wxString decimal() { return A::decimal(f())->GetValue(); }
    wxString hex() { return A::hex(f())->GetValue(); }

    void typeOver(wxTextCtrl* field, const char* text)
    {
        testing_support::typeOver(sim, field, wxString::FromUTF8(text));
    }

    void pasteOver(wxTextCtrl* field, const char* text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        const wxString before = field->GetValue();
        ASSERT_TRUE(testing_support::focusField(field));
        sim.Char('a', wxMOD_CONTROL);
        sim.Char('v', wxMOD_CONTROL);
        pumpUntil([&] { return field->GetValue() != before; }, 1500ms);
        pumpFor(30ms);
    }

    static bool marked(wxTextCtrl* field)
    {
        return field->GetToolTip() != nullptr &&
               field->GetBackgroundColour() == tessarin::notavalue::background();
    }

    FrameFixture fx;
    wxUIActionSimulator sim;
};

} // namespace

TEST_F(NumberFields, HexAndDecimalFollowEachOtherBothWays)
{
    EXPECT_EQ(hex(), "0000_0000");
    EXPECT_FALSE(A::binary(f())->IsEditable());

    typeOver(A::decimal(f()), "42");
    EXPECT_EQ(hex(), "0000_002A");
    EXPECT_EQ(A::binary(f())->GetValue(), "0000 0000 0000 0000 0000 0000 0010 1010");

    struct Case {
        const char* how;
        bool paste;
        const char* text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"typed lower case with separators", false, "dead_beef", 0xDEADBEEFu},
        {"typed with 0x", false, "0x1f", 0x1Fu},
        {"pasted with blanks and 0x", true, " 0xC0 FF'EE ", 0xC0FFEEu},
        {"pasted as shown", true, "8000_0001", 0x80000001u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.paste)
            pasteOver(A::hex(f()), c.text);
        else
            typeOver(A::hex(f()), c.text);
        EXPECT_EQ(decimal(), wxString::Format("%u", c.value));
        EXPECT_EQ(A::boxesValue(f()), c.value);
        EXPECT_EQ(hex(), wxString::FromUTF8(c.text)) << "the field being typed in keeps its text";
        EXPECT_FALSE(marked(A::hex(f())));
    }

    // Leaving the field tidies it; a press then shows in every view.
    ASSERT_TRUE(testing_support::focusField(A::decimal(f())));
    EXPECT_EQ(hex(), "8000_0001");
    pressLeft(A::bit(f(), 4));
    pumpUntil([&] { return decimal() == "2147483665"; }, 500ms);
    EXPECT_EQ(decimal(), "2147483665");
    EXPECT_EQ(hex(), "8000_0011");
    EXPECT_EQ(A::binary(f())->GetValue(), "1000 0000 0000 0000 0000 0000 0001 0001");
}

TEST_F(NumberFields, HexThatIsNoValueIsMarkedUntilMended)
{
    typeOver(A::hex(f()), "12");
    ASSERT_EQ(A::boxesValue(f()), 0x12u);

    for (const char* bad : {"12g", "1_0000_0000", "0x"}) {
        SCOPED_TRACE(bad);
        pasteOver(A::hex(f()), bad);
        EXPECT_EQ(hex(), bad);
        EXPECT_TRUE(marked(A::hex(f())));
        EXPECT_EQ(A::boxesValue(f()), 0x12u) << "the cells keep their value";
        EXPECT_EQ(decimal(), "18");
    }

    // BackSpace over the stray "x" leaves "0", a value again.
    ASSERT_TRUE(testing_support::focusField(A::hex(f())));
    A::hex(f())->SetInsertionPointEnd();
    sim.Char(WXK_BACK);
    EXPECT_TRUE(pumpUntil([&] { return !marked(A::hex(f())); }, 1000ms));
    EXPECT_EQ(A::boxesValue(f()), 0u);
    EXPECT_EQ(decimal(), "0");

    // A mark left behind goes when the cells change from elsewhere.
    pasteOver(A::hex(f()), "zz");
    ASSERT_TRUE(marked(A::hex(f())));
    pressLeft(A::bit(f(), 0));
    EXPECT_TRUE(pumpUntil([&] { return hex() == "0000_0001"; }, 500ms));
    EXPECT_FALSE(marked(A::hex(f())));
}

// A hex entry sets the bits only while its whole text is a value: a ninth
// digit puts them back to what they held before the entry began, however
// the entry was made, and leaving the field then shows that value again
// and says the text set nothing.
TEST_F(NumberFields, HexEntryPastThirtyTwoBitsLeavesTheBitsAsTheyWere)
{
    wxTextCtrl* hexField = A::hex(f());
    struct Case {
        const char* how;
        std::function<void()> enter;
    };
    const auto typedOver = [&] { typeOver(hexField, "123456789"); };
    const auto clearedThenTyped = [&] {
        ASSERT_TRUE(testing_support::focusField(hexField));
        sim.Char('a', wxMOD_CONTROL);
        sim.Char(WXK_DELETE);
        ASSERT_TRUE(pumpUntil([&] { return hex().empty(); }, 1000ms));
        EXPECT_FALSE(marked(hexField)) << "an emptied field is a value on its way";
        sim.Text("123456789");
        pumpUntil([&] { return hex() == "123456789"; }, 1500ms);
    };
    const auto ninthDigitTyped = [&] {
        typeOver(hexField, "12345678");
        EXPECT_EQ(A::boxesValue(f()), 0x12345678u) << "eight digits are a value";
        hexField->SetInsertionPointEnd();
        sim.Char('9');
        pumpUntil([&] { return hex() == "123456789"; }, 1000ms);
    };
    const auto pasted = [&] { pasteOver(hexField, "1_2345_6789"); };
    const Case cases[] = {
        {"typed over the shown value", typedOver},
        {"cleared, then typed", clearedThenTyped},
        {"a ninth digit typed after eight", ninthDigitTyped},
        {"pasted", pasted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        A::decimal(f())->SetValue("42");
        c.enter();
        EXPECT_TRUE(hex() == "123456789" || hex() == "1_2345_6789") << hex();
        EXPECT_TRUE(marked(hexField));
        EXPECT_EQ(A::boxesValue(f()), 42u) << "the bits hold what they held before the entry";
        EXPECT_EQ(decimal(), "42");
        EXPECT_NE(hexField->GetToolTipText().Find("0000_002A"), wxNOT_FOUND) << hexField->GetToolTipText();

        // Leaving the field puts the shown value back, and says so.
        sim.Char(WXK_TAB);
        EXPECT_TRUE(pumpUntil([&] { return hex() == "0000_002A"; }, 1000ms)) << hex();
        EXPECT_FALSE(marked(hexField));
        EXPECT_TRUE(hexField->GetToolTipText().Contains("set nothing")) << hexField->GetToolTipText();
        EXPECT_EQ(A::boxesValue(f()), 42u);
    }

    // The note is about that text only: the next entry drops it.
    typeOver(hexField, "7");
    EXPECT_EQ(A::boxesValue(f()), 7u);
    EXPECT_EQ(hexField->GetToolTip(), nullptr);
}

// GTK keeps the first 65,534 characters of a paste: read from those, this
// text (zeros, then the 1 that GTK would cut off) would set 0.
TEST_F(NumberFields, HexPasteLongerThanTheFieldHoldsIsRefusedWhole)
{
    typeOver(A::hex(f()), "12");
    ASSERT_EQ(A::boxesValue(f()), 0x12u);

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString(70000, '0') + "1"));
    wxTheClipboard->Close();
    ASSERT_TRUE(testing_support::focusField(A::hex(f())));
    sim.Char('a', wxMOD_CONTROL);
    sim.Char('v', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return marked(A::hex(f())); }, 1500ms));
    pumpFor(50ms);
    EXPECT_EQ(A::boxesValue(f()), 0x12u);
    EXPECT_EQ(decimal(), "18");
    EXPECT_NE(A::hex(f())->GetToolTipText().Find("70001 characters"), wxNOT_FOUND) << A::hex(f())->GetToolTipText();

    // An ordinary paste afterwards is read as always.
    pasteOver(A::hex(f()), "0x2A");
    EXPECT_EQ(A::boxesValue(f()), 0x2Au);
    EXPECT_FALSE(marked(A::hex(f())));
}

TEST_F(NumberFields, HexOrBinaryPastedIntoTheDecimalFieldGoesToItsValue)
{
    struct Case {
        const char* pasted;
        const char* shown;   // what the decimal field then reads
        std::uint32_t value; // what the cells hold
        bool marked;
    };
    const Case cases[] = {
        {"0x1F", "31", 31u, false},
        {"0XFFFF_FFFF", "4294967295", 0xFFFFFFFFu, false},
        {"0b1010", "10", 10u, false},
        {"0b102", "0b102", 10u, true},
        {"0x1_0000_0000", "0x1_0000_0000", 10u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        pasteOver(A::decimal(f()), c.pasted);
        EXPECT_EQ(decimal(), c.shown);
        EXPECT_EQ(A::boxesValue(f()), c.value);
        EXPECT_EQ(marked(A::decimal(f())), c.marked);
        EXPECT_EQ(hex(), wxString::Format("%04X_%04X", c.value >> 16, c.value & 0xFFFF));
    }
}

// The mark an entry field shows for text that is no value, as the field
// list is to use it too: a field with help of its own gets that help back.
TEST_F(NumberFields, NotAValueMarkGivesBackTheFieldsOwnLookAndHelp)
{
    namespace mark = tessarin::notavalue;
    auto* field = new wxTextCtrl(A::cellPanel(f(), 0), wxID_ANY, "12g");
    field->SetToolTip("A field value in hex");
    EXPECT_FALSE(mark::isMarked(*field));

    mark::clear(*field, "ignored");
    EXPECT_EQ(field->GetToolTipText(), "A field value in hex") << "an unmarked field is left alone";

    mark::mark(*field, "Not a value: 12g");
    EXPECT_TRUE(mark::isMarked(*field));
    EXPECT_EQ(field->GetBackgroundColour(), mark::background());
    EXPECT_EQ(field->GetForegroundColour(), mark::foreground());
    EXPECT_EQ(field->GetToolTipText(), "Not a value: 12g");
    mark::mark(*field, "Not a value: 12gg");
    EXPECT_EQ(field->GetToolTipText(), "Not a value: 12gg") << "a new reason replaces the old";

    mark::clear(*field, "A field value in hex");
    EXPECT_FALSE(mark::isMarked(*field));
    EXPECT_FALSE(field->UseBackgroundColour());
    EXPECT_FALSE(field->UseForegroundColour());
    EXPECT_EQ(field->GetToolTipText(), "A field value in hex");

    mark::mark(*field, "Not a value");
    mark::clear(*field);
    EXPECT_EQ(field->GetToolTip(), nullptr) << "without help of its own, no tooltip stays";
    field->Destroy();
}
