// The frame as built: every cell where it belongs, with its ids, names,
// sizes, styles, tooltips, colours and bindings.

#include <gtest/gtest.h>

#include "BitCellTable.h"
#include "GuiTestSupport.h"
#include "profile/ProfileView.h"

#include <set>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

using namespace testing_support;
using A = TessarinFrmTestAccess;

TEST(RegisterWindow, CellsCarryTheirIdsNamesStylesAndTooltips)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    for (const BitCellRow& cell : kBitCells) {
        SCOPED_TRACE(cell.bit);
        wxTextCtrl* box = A::bit(f, cell.bit);
        wxStaticText* label = A::label(f, cell.bit);
        const wxString weight = wxString::Format("%lu", 1ul << cell.bit);

        EXPECT_EQ(box->GetId(), cell.boxId);
        EXPECT_EQ(label->GetId(), cell.labelId);
        EXPECT_EQ(box->GetName(), wxString::Format("WxBit%d", cell.bit));
        EXPECT_EQ(label->GetName(), wxString::Format("WxBit%dLabel", cell.bit));
        EXPECT_EQ(wxWindow::FindWindowByName(box->GetName(), &f), box);
        EXPECT_EQ(A::cellPanel(f, cell.bit)->GetId(), cell.cellPanelId);
        EXPECT_EQ(A::labelPanel(f, cell.bit)->GetId(), cell.labelPanelId);

        EXPECT_EQ(box->GetValue(), "0");
        EXPECT_EQ(label->GetLabel(), wxString::Format("1 << %d", cell.bit));
        // The weight in decimal as before, now with the bit number first.
        const wxString tip = wxString::Format("bit %d\nweight 0x%08lX = ", cell.bit, 1ul << cell.bit) + weight +
                             wxString::Format("\n1 << %d", cell.bit);
        EXPECT_EQ(box->GetToolTipText(), tip);
        EXPECT_EQ(label->GetToolTipText(), tip);
        EXPECT_EQ(box->GetBackgroundColour(), wxColour("WHITE"));
        EXPECT_TRUE(box->GetCursor().IsOk());

        const long style = box->GetWindowStyleFlag();
        EXPECT_TRUE(style & wxTE_READONLY);
        EXPECT_TRUE(style & wxTE_CENTRE);
        EXPECT_EQ((style & wxTE_NOHIDESEL) != 0, cell.bit == 7);
        EXPECT_TRUE(label->GetWindowStyleFlag() & wxST_ELLIPSIZE_END);
        EXPECT_TRUE(label->GetWindowStyleFlag() & wxST_NO_AUTORESIZE);

        EXPECT_EQ(box->GetMinSize(), wxSize(cell.boxWidth, cell.boxHeight));
        EXPECT_EQ(label->GetMinSize(), wxSize(cell.labelWidth, cell.labelHeight));
        // The cell sizer holds the bit number, the value box and the caption panel.
        EXPECT_EQ(box->GetContainingSizer(), A::cellSizer(f, cell.bit));
        EXPECT_EQ(A::labelPanel(f, cell.bit)->GetContainingSizer(), A::cellSizer(f, cell.bit));
        EXPECT_EQ(A::cellSizer(f, cell.bit)->GetItemCount(), 3u);
    }
    EXPECT_EQ(f.GetBackgroundColour(), wxColour("LIGHTGRAY"));
    EXPECT_EQ(f.GetId(), 1);
    EXPECT_EQ(f.GetTitle(), "Tessarin");
    EXPECT_EQ(f.GetWindowStyleFlag() & TessarinFrm_STYLE, TessarinFrm_STYLE);
    EXPECT_FALSE(f.GetWindowStyleFlag() & wxCLIP_CHILDREN);
}

// The loop above checks the widgets against the table they are built from;
// these cells are written out by hand from the layout's own table, so a
// wrong row in the code's table cannot pass unseen.
TEST(RegisterWindow, CellsMatchTheLayoutTableWrittenOut)
{
    struct Spot {
        int bit, boxId, labelId, cellPanelId, labelPanelId;
        wxSize box, label;
    };
    const Spot spots[] = {
        {0, 1399, 1397, 1234, 1515, {35, 22}, {60, 19}},  {3, 1318, 1444, 1308, 1445, {35, 22}, {60, 19}},
        {4, 1458, 1456, 1312, 1527, {35, 22}, {60, 20}},  {7, 1505, 1503, 1349, 1539, {35, 21}, {60, 18}},
        {11, 1324, 1446, 1309, 1447, {35, 22}, {60, 19}}, {24, 1394, 1392, 1242, 1518, {36, 22}, {60, 19}},
        {28, 1467, 1465, 1315, 1530, {36, 22}, {60, 20}}, {31, 1514, 1512, 1352, 1542, {36, 21}, {60, 18}},
    };
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.bit);
        EXPECT_EQ(A::bit(f, spot.bit)->GetId(), spot.boxId);
        EXPECT_EQ(A::label(f, spot.bit)->GetId(), spot.labelId);
        EXPECT_EQ(A::cellPanel(f, spot.bit)->GetId(), spot.cellPanelId);
        EXPECT_EQ(A::labelPanel(f, spot.bit)->GetId(), spot.labelPanelId);
        EXPECT_EQ(A::bit(f, spot.bit)->GetMinSize(), spot.box);
        EXPECT_EQ(A::label(f, spot.bit)->GetMinSize(), spot.label);
    }
    // Handlers tell cells apart by id: all 64 box and caption ids differ and
    // lie in the range the layout reserves for them.
    std::set<int> ids;
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        for (const int id : {A::bit(f, bit)->GetId(), A::label(f, bit)->GetId()}) {
            EXPECT_GE(id, 1318);
            EXPECT_LE(id, 1514);
            ids.insert(id);
        }
    EXPECT_EQ(ids.size(), 64u);
}

TEST(RegisterWindow, BottomRowHoldsTheFieldAndButtons)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    wxTextCtrl* field = A::decimal(f);
    EXPECT_EQ(field->GetId(), TessarinFrm::ID_WXDECIMALEDIT);
    EXPECT_EQ(field->GetName(), "WxDecimalEdit");
    EXPECT_EQ(field->GetValue(), "0");
    EXPECT_NE(dynamic_cast<wxIntegerValidator<std::uint32_t>*>(field->GetValidator()), nullptr);

    struct Expected {
        wxButton* button;
        int id;
        const char* label;
        const char* name;
    };
    for (const Expected& e : {Expected{A::allOn(f), 1227, "All On", "WxAllOnButton"},
                              Expected{A::allOff(f), 1228, "All Off", "WxAllOffButton"},
                              Expected{A::exitButton(f), 1229, "Exit", "WxExitButton"}}) {
        EXPECT_EQ(e.button->GetId(), e.id);
        EXPECT_EQ(e.button->GetLabel(), e.label);
        EXPECT_EQ(e.button->GetName(), e.name);
    }
    auto* caption = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("WxStaticText1", &f));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetLabel(), "Decimal Value:");
    EXPECT_EQ(caption->GetId(), TessarinFrm::ID_WXSTATICTEXT1);
}

TEST(RegisterWindow, GridPutsBitsInColumnsOfEight)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    for (const BitCellRow& cell : kBitCells) {
        SCOPED_TRACE(cell.bit);
        const wxPoint at = A::cellPanel(f, cell.bit)->GetPosition();
        // Each bit lies below the one before it in its column ...
        if (cell.row > 1) {
            const wxPoint above = A::cellPanel(f, cell.bit - 1)->GetPosition();
            EXPECT_EQ(at.x, above.x);
            EXPECT_GT(at.y, above.y);
        }
        // ... and right of the bit eight lower.
        if (cell.column > 1) {
            const wxPoint left = A::cellPanel(f, cell.bit - 8)->GetPosition();
            EXPECT_EQ(at.y, left.y);
            EXPECT_GT(at.x, left.x);
        }
    }
    EXPECT_EQ(screenRect(A::cellPanel(f, 31)).GetBottomRight().x, screenRect(A::cellPanel(f, 24)).GetRight());
    EXPECT_EQ(screenRect(A::cellPanel(f, 7)).x, screenRect(A::cellPanel(f, 0)).x);
}

TEST(RegisterWindow, CannotShrinkAndGrowsAllCellsAlike)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    const wxSize initial = f.GetSize();
    EXPECT_EQ(f.GetMinSize(), initial);
    EXPECT_TRUE(f.FindFocus() == A::decimal(f));

    f.SetSize(initial.x - 100, initial.y - 100);
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_GE(f.GetSize().x, initial.x);
    EXPECT_GE(f.GetSize().y, initial.y);

    const wxSize cellBefore = A::cellPanel(f, 0)->GetSize();
    f.SetSize(initial.x + 200, initial.y + 160);
    ASSERT_TRUE(pumpUntil([&] { return A::cellPanel(f, 0)->GetSize() != cellBefore; }));
    const wxSize cellAfter = A::cellPanel(f, 0)->GetSize();
    EXPECT_GT(cellAfter.x, cellBefore.x);
    EXPECT_GT(cellAfter.y, cellBefore.y);
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        EXPECT_EQ(A::cellPanel(f, bit)->GetSize(), cellAfter) << "bit " << bit;
    // The bottom row keeps its height.
    EXPECT_EQ(A::decimal(f)->GetSize().y, A::decimal(f)->GetMinSize().y);
}

TEST(RegisterWindow, LongCaptionsEllipsizeWithoutGrowing)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    wxStaticText* label = A::label(f, 3);
    const wxSize before = label->GetSize();
    label->SetLabel("A_VERY_LONG_CAPTION_THAT_CANNOT_FIT");
    f.Layout();
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(label->GetSize(), before);
    EXPECT_EQ(label->GetLabel(), "A_VERY_LONG_CAPTION_THAT_CANNOT_FIT");
    EXPECT_EQ(A::cellPanel(f, 3)->GetSize(), A::cellPanel(f, 2)->GetSize());
}

TEST(RegisterWindow, EveryBoxAndCaptionIsBoundAndNothingElse)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    std::uint32_t expected = 0;
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        pressLeft(A::bit(f, bit));
        expected ^= 1u << bit;
        ASSERT_EQ(A::decimal(f)->GetValue(), wxString::Format("%lu", static_cast<unsigned long>(expected)))
            << "value box of bit " << bit;
        pressLeft(A::label(f, bit));
        expected ^= 1u << bit;
        ASSERT_EQ(A::decimal(f)->GetValue(), wxString::Format("%lu", static_cast<unsigned long>(expected)))
            << "caption of bit " << bit;
    }
    // The panels around them reach nothing.
    A::decimal(f)->SetValue("5");
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        pressLeft(A::cellPanel(f, bit));
        pressLeft(A::labelPanel(f, bit));
    }
    EXPECT_EQ(A::decimal(f)->GetValue(), "5");
    EXPECT_EQ(A::boxesValue(f), 5u);
}

// The window follows one naming: a one-bit field's name is its bit's
// caption. And the caption length tspr check allows is what a cell of the
// window as it opens shows whole at the default font; a layout that
// narrows the captions must lower that limit too.
TEST(RegisterWindow, CellsShowTheFieldsNamesAndTheCaptionLengthCheckAllows)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    A::loadProfile(f, wxString(TESSARIN_PROFILES_DIR) + "/library/arm-cortex-m/shcsr.tspr");
    EXPECT_EQ(A::label(f, 0)->GetLabelText(), "MEMFAULTACT") << "not its label, MEMFLTACT";
    EXPECT_EQ(A::label(f, 16)->GetLabelText(), "MEMFAULTENA");
    EXPECT_EQ(A::label(f, 20)->GetLabelText(), "SECFAULTPENDED");

    // Names as long as the check allows, in capitals and digits.
    const wxString longest[] = {"HARDFAULTPENDED", "ABCDEFGHIJKLMNO", "0123456789ABCDE"};
    for (const wxString& caption : longest)
        ASSERT_EQ(caption.length(), tessarin::kCaptionCharsShown);
    testing_support::pumpFor(std::chrono::milliseconds(50));
    for (int bit = 0; bit < 32; ++bit) {
        wxStaticText* label = A::label(f, bit);
        if (!label->IsShown())
            continue;
        for (const wxString& caption : longest)
            EXPECT_LE(label->GetTextExtent(caption).x, label->GetClientSize().x)
                << "bit " << bit << ": " << caption << " is cut short";
    }
}
