// Reading a value at a glance on the real window: set bits the profile
// hides told beside the binary readout, the fields that are set, and a
// pinned reference with everything that differs from it marked.

#include <gtest/gtest.h>

#include "BinaryMarks.h"
#include "BitCellLook.h"
#include "CompareDialog.h"
#include "FieldListPanel.h"
#include "GuiTestSupport.h"
#include "NotAValueMark.h"
#include "Typing.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

// Bits 6 and 31 hidden; MODE in 5:4 with names, COUNT in 15:8, and ten
// one-bit faults F0..F9 in bits 16..25: more rows than the list shows.
std::string faultsProfile()
{
    std::string text = "[Register]\nName=STATUS\nReset=0x00000010\n"
                       "[Field MODE]\nLsb=4\nWidth=2\nEnum=0 OFF\nEnum=1 ONCE one shot\nEnum=2 LOOP\n"
                       "[Field COUNT]\nLsb=8\nWidth=8\n";
    for (int i = 0; i < 10; ++i)
        text += "[Field F" + std::to_string(i) + "]\nLsb=" + std::to_string(16 + i) + "\nWidth=1\n";
    return text + "[Bit2]\nLabel=IRQ\n[Bit6]\nEnabled=false\n[Bit31]\nEnabled=false\n";
}

class ValueReview : public ::testing::Test
{
protected:
    ValueReview() : fx(true) {}

    TessarinFrm& f() { return fx.frame(); }
    FieldListPanel& list() { return *A::fieldList(f()); }
    void load(const std::string& profile)
    {
        A::loadProfile(f(), fx.dir().write("p.tspr", profile));
        pumpFor(30ms);
    }
    // Types VALUE into the decimal field over what it holds, key by key.
    void typeValue(const wxString& value) { typeOver(sim, A::decimal(f()), value); }
    void click(wxWindow* target)
    {
        sim.MouseMove(screenRect(target).GetPosition() + wxPoint(8, target->GetSize().y / 2));
        pumpFor(30ms);
        sim.MouseClick();
        pumpFor(60ms);
    }
    // The bits whose digits in the binary readout carry an attribute of TYPE.
    std::set<int> markedDigits(PangoAttrType type) { return markedBinaryBits(*A::binary(f()), type); }
    wxString note(wxStaticText* text) { return text && text->IsShown() ? text->GetLabelText() : wxString(); }
    bool cellMarked(int bit)
    {
        return A::cellPanel(f(), bit)->GetBackgroundColour() == tessarin::look::cellColours().differs;
    }
    // The share of a cell's pixels on screen in the tint of a differing bit.
    double tintOnScreen(int bit)
    {
        pumpFor(50ms);
        const wxRect rect = screenRect(A::cellPanel(f(), bit));
        wxBitmap shot(rect.GetWidth(), rect.GetHeight());
        {
            wxMemoryDC memory(shot);
            wxScreenDC screen;
            memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetLeft(), rect.GetTop());
        }
        const wxImage image = shot.ConvertToImage();
        const wxColour tint = tessarin::look::cellColours().differs;
        auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
        int tinted = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                tinted += near(image.GetRed(x, y), tint.Red()) && near(image.GetGreen(x, y), tint.Green()) &&
                          near(image.GetBlue(x, y), tint.Blue());
        return double(tinted) / std::max(1, image.GetWidth() * image.GetHeight());
    }

    FrameFixture fx;
    wxUIActionSimulator sim;
};

} // namespace

TEST_F(ValueReview, SetBitsTheProfileHidesAreToldBesideTheBinaryReadoutAndMarkedInIt)
{
    HexBinaryPanel& numbers = *A::numbers(f());
    EXPECT_EQ(numbers.reservedNote(), nullptr) << "no note is made before one is needed";

    // A value with bit 6 set is loaded under a profile that hides it.
    typeValue("65");
    load(faultsProfile());
    EXPECT_EQ(A::decimal(f())->GetValue(), "1") << "the load still clears the bits it hides";
    EXPECT_EQ(note(numbers.reservedNote()), "loading the profile cleared reserved bit 6");
    EXPECT_TRUE(markedDigits(PANGO_ATTR_FOREGROUND).empty());
    // The note is about that load: the next change of the value ends it.
    pressLeft(A::bit(f(), 0));
    EXPECT_EQ(note(numbers.reservedNote()), "");

    // Entered with hidden bits set, as a register dump reads: told and marked.
    const int heightBefore = f().GetClientSize().y;
    typeValue("2147483712"); // bits 31 and 6
    EXPECT_EQ(note(numbers.reservedNote()), "reserved bits set: 6, 31");
    EXPECT_EQ(markedDigits(PANGO_ATTR_FOREGROUND), (std::set<int>{6, 31}));
    EXPECT_GE(f().GetClientSize().y, heightBefore) << "the window makes room for the note";
    EXPECT_TRUE(screenRect(numbers.reservedNote()).Intersects(wxRect(f().GetScreenPosition(), f().GetSize())));

    // The reset value does not set them: both are findings. In hex as well.
    typeOver(sim, A::hex(f()), "40");
    EXPECT_EQ(note(numbers.reservedNote()), "reserved bit set: 6");
    EXPECT_EQ(markedDigits(PANGO_ATTR_FOREGROUND), (std::set<int>{6}));
    typeValue("0");
    EXPECT_EQ(note(numbers.reservedNote()), "");
    EXPECT_TRUE(markedDigits(PANGO_ATTR_FOREGROUND).empty());
}

TEST_F(ValueReview, CompareWithPinsAReferenceAndEveryViewMarksWhatDiffers)
{
    load(faultsProfile());
    wxMenuBar* bar = A::menuBar(f());
    ASSERT_NE(bar->FindMenu("View"), wxNOT_FOUND);
    EXPECT_LT(bar->FindMenu("View"), bar->FindMenu("Help"));
    EXPECT_FALSE(bar->IsEnabled(TessarinFrm::ID_MNU_CLEARCOMPARISON_1764));

    typeValue("65552"); // MODE 1, F0 set
    {
        // The dialog starts with the current value; the user types another.
        DialogScript script;
        script.thenDo([](wxDialog& dialog) {
            auto& compare = dynamic_cast<CompareDialog&>(dialog);
            EXPECT_EQ(compare.valueField()->GetValue(), "0x0001_0010");
            compare.valueField()->SetValue("0b10_0000_0100");
        });
        sendMenu(f(), TessarinFrm::ID_MNU_COMPAREWITH_1763);
        pumpFor(30ms);
        EXPECT_TRUE(script.allAnswered());
    }
    ASSERT_TRUE(A::model(f()).reference().has_value());
    EXPECT_EQ(*A::model(f()).reference(), 0x204u);
    EXPECT_TRUE(bar->IsEnabled(TessarinFrm::ID_MNU_CLEARCOMPARISON_1764));

    // 0x10010 against 0x204: bits 2, 4, 9 and 16 differ.
    const std::set<int> differing{2, 4, 9, 16};
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(cellMarked(bit), differing.count(bit) == 1) << "bit " << bit;
    EXPECT_EQ(markedDigits(PANGO_ATTR_BACKGROUND), differing);
    EXPECT_EQ(note(A::numbers(f())->comparisonNote()),
              "differs from the reference 0000_0204 in IRQ, MODE, COUNT, F0");
    ASSERT_NE(list().referenceText(0), nullptr);
    EXPECT_EQ(list().referenceText(0)->GetLabel(), wxString::FromUTF8("\u2260 0x0")); // MODE: 1 now, 0 then
    EXPECT_EQ(list().referenceText(1)->GetLabel(), wxString::FromUTF8("\u2260 0x02")); // COUNT
    EXPECT_EQ(list().referenceText(3)->GetLabel(), "0x0"); // F1 alike
    EXPECT_TRUE(list().referenceText(0)->IsShown());

    // A press follows at once: bit 2 now agrees, bit 3 differs.
    click(A::bit(f(), 2));
    click(A::bit(f(), 3));
    EXPECT_FALSE(cellMarked(2));
    EXPECT_TRUE(cellMarked(3));
    // On screen too: the tint around the box and caption, and gone again.
    EXPECT_GT(tintOnScreen(3), 0.3);
    EXPECT_LT(tintOnScreen(2), 0.02);
    EXPECT_EQ(markedDigits(PANGO_ATTR_BACKGROUND), (std::set<int>{3, 4, 9, 16}));

    // Pressing back to the reference: the same value, nothing marked.
    typeValue("516");
    EXPECT_EQ(note(A::numbers(f())->comparisonNote()), "same as the reference 0000_0204");
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_FALSE(cellMarked(bit)) << "bit " << bit;
    EXPECT_EQ(list().referenceText(1)->GetLabel(), "0x02");

    // Cleared: every mark and the column go, the menu item with them.
    typeValue("1");
    sendMenu(f(), TessarinFrm::ID_MNU_CLEARCOMPARISON_1764);
    pumpFor(30ms);
    EXPECT_FALSE(A::model(f()).reference().has_value());
    EXPECT_FALSE(bar->IsEnabled(TessarinFrm::ID_MNU_CLEARCOMPARISON_1764));
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_FALSE(cellMarked(bit)) << "bit " << bit;
    EXPECT_TRUE(markedDigits(PANGO_ATTR_BACKGROUND).empty());
    EXPECT_EQ(note(A::numbers(f())->comparisonNote()), "");
    EXPECT_EQ(list().referenceText(0), nullptr);

    // Cancelled, the dialog pins nothing.
    DialogScript script;
    script.then(wxID_CANCEL);
    sendMenu(f(), TessarinFrm::ID_MNU_COMPAREWITH_1763);
    EXPECT_FALSE(A::model(f()).reference().has_value());
}

TEST_F(ValueReview, TheCompareDialogTakesAValueInAnyFormTheFieldsTake)
{
    load(faultsProfile());
    CompareDialog dialog(&f(), 42, 0x10, 32);
    dialog.Show();
    pumpUntil([&] { return dialog.IsShownOnScreen(); }, 2000ms);
    pumpFor(100ms);
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);

    struct Case {
        const char* typed;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0x80000041", 0x80000041u}, {"1234", 1234u}, {"0b1010", 10u}, {"0xFFFF_FFFF", 0xFFFFFFFFu},
        {"0x1_0000_0000", std::nullopt}, {"12abc", std::nullopt}, {"0x", std::nullopt},
    };
    for (const Case& c : cases) {
        typeOver(sim, dialog.valueField(), wxString::FromUTF8(c.typed));
        EXPECT_EQ(dialog.value(), c.value) << c.typed;
        EXPECT_EQ(ok->IsEnabled(), c.value.has_value()) << c.typed;
        EXPECT_EQ(tessarin::notavalue::isMarked(*dialog.valueField()), !c.value.has_value()) << c.typed;
    }
    // The reset value is one press away.
    click(dialog.FindWindow(TessarinFrm::ID_WXREFERENCERESET));
    EXPECT_EQ(dialog.value(), 0x10u);
    click(dialog.FindWindow(TessarinFrm::ID_WXREFERENCECURRENT));
    EXPECT_EQ(dialog.value(), 42u);
    dialog.Hide();
}

TEST_F(ValueReview, OnlySetFieldsBringsTheSetOnesIntoSightAndFollowsTheValue)
{
    load(faultsProfile());
    ASSERT_EQ(list().rowCount(), 12u);
    ASSERT_LT(list().rowsInSight(), 12u) << "the faults at the end need scrolling without the filter";
    wxCheckBox* only = list().onlySetBox();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetId(), TessarinFrm::ID_WXONLYSETFIELDS);
    EXPECT_EQ(only->GetLabel(), "Only set fields");

    typeValue("33554432"); // F9, the last field
    EXPECT_EQ(list().firstRowInSight(), 0u);
    EXPECT_EQ(list().nameText(11), nullptr) << "out of sight unfiltered";

    click(only);
    ASSERT_TRUE(only->GetValue());
    EXPECT_EQ(list().rowCount(), 1u);
    ASSERT_NE(list().nameText(0), nullptr);
    EXPECT_EQ(list().nameText(0)->GetLabel(), "F9");
    EXPECT_TRUE(list().isMarkedSet(0));
    EXPECT_EQ(list().nameText(1), nullptr);
    EXPECT_EQ(only->GetLabel(), "Only set fields (1 of 12)");

    // A press sets F2 as well: it joins in file order, bold like F9.
    click(A::bit(f(), 18));
    ASSERT_EQ(list().rowCount(), 2u);
    EXPECT_EQ(list().nameText(0)->GetLabel(), "F2");
    EXPECT_EQ(list().nameText(1)->GetLabel(), "F9");
    EXPECT_TRUE(list().isMarkedSet(0) && list().isMarkedSet(1));

    // Typed to 0 in the list, F2 keeps its row while the user is in it,
    // and goes once the focus moves on.
    wxTextCtrl* box = dynamic_cast<wxTextCtrl*>(list().valueEditor(0));
    ASSERT_NE(box, nullptr);
    typeOver(sim, box, "0");
    EXPECT_EQ(A::decimal(f())->GetValue(), "33554432");
    EXPECT_EQ(list().nameText(0)->GetLabel(), "F2");
    EXPECT_FALSE(list().isMarkedSet(0)) << "no longer set";
    focusField(A::decimal(f()));
    pumpUntil([&] { return list().rowCount() == 1; }, 1000ms);
    EXPECT_EQ(list().nameText(0)->GetLabel(), "F9");

    // Nothing set: no rows, and the count says so.
    typeValue("0");
    EXPECT_EQ(list().rowCount(), 0u);
    EXPECT_EQ(list().nameText(0), nullptr);
    EXPECT_EQ(only->GetLabel(), "Only set fields (0 of 12)");

    // Unticked: every field again, none bold.
    click(only);
    EXPECT_EQ(list().rowCount(), 12u);
    EXPECT_EQ(list().nameText(0)->GetLabel(), "MODE");
    EXPECT_FALSE(list().isMarkedSet(0));
}
