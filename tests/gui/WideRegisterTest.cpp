// A 64-bit register on the real window: from 32 cells to 64 and back, with
// a value typed, pressed, copied and cut down to 32 bits again.

#include <gtest/gtest.h>

#include "BinaryMarks.h"
#include "GuiTestSupport.h"
#include "Typing.h"

#include "BitCellTable.h"
#include "FieldListPanel.h"
#include "WindowIds.h"
#include "register/RegisterModel.h"

#include <set>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

// Bits 32..63 named by fields and a cell section, the top byte reserved.
const char* const kWideProfile = "# test register\n"
                                  "[Register]\nName=WIDE\nWidth=64\n"
                                  "[Field ISS]\nLsb=0\nWidth=25\n"
                                  "[Field EC]\nLsb=26\nWidth=6\nEnum=0x25 DABT_CUR Data abort, same EL\n"
                                  "[Field ISS2]\nLsb=32\nWidth=24\n"
                                  "[Cell 40]\nCaption=TnD\n"
                                  "[Cell 56-63]\nShown=false\n";

// "Compare with…" answered as a user who pins the value it offers.
class PinOfferedValue : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

void realClick(wxUIActionSimulator& sim, wxWindow* target)
{
    pumpFor(50ms);
    sim.MouseMove(target->GetScreenPosition() + target->GetSize() / 2);
    pumpFor(20ms);
    sim.MouseClick();
}

} // namespace

TEST(WideRegister, ThirtyTwoBitsToSixtyFourAndBackKeepsWhatFits)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    ASSERT_TRUE(pumpUntil([&] { return f.IsShownOnScreen(); }));
    pumpFor(100ms);
    wxUIActionSimulator sim;
    const wxSize narrowSize = f.GetSize();
    wxSize wideSize;
    // The cells of bits 32..63 cost nothing until a profile needs them.
    EXPECT_EQ(wxWindow::FindWindowById(WindowIds::ID_WXBIT32, &f), nullptr);

    A::loadProfile(f, fx.dir().write("wide.tspr", kWideProfile));
    pumpFor(200ms);
    ASSERT_EQ(A::model(f).bits(), 64);
    for (int bit = 32; bit < 64; ++bit) {
        SCOPED_TRACE(bit);
        wxTextCtrl* box = A::bit(f, bit);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetId(), upperBitCell(bit).boxId);
        EXPECT_EQ(box->GetName(), wxString::Format("WxBit%d", bit));
        EXPECT_EQ(A::label(f, bit)->GetName(), wxString::Format("WxBit%dLabel", bit));
        EXPECT_EQ(bitForCellId(A::label(f, bit)->GetId()), bit);
        EXPECT_EQ(box->IsShownOnScreen(), bit < 56);
    }
    EXPECT_EQ(A::label(f, 32)->GetLabel(), "ISS2[0]");
    EXPECT_EQ(A::label(f, 40)->GetLabel(), "TnD");
    EXPECT_GT(f.GetSize().y, narrowSize.y);
    wideSize = f.GetSize();

    // The keys move through both blocks as one grid: down from a column's
    // last bit into the same column below, never onto a hidden cell.
    struct Move {
        int from, key, to;
    };
    for (const Move& move : {Move{7, WXK_DOWN, 32}, Move{32, WXK_UP, 7}, Move{39, WXK_DOWN, 39},
                             Move{31, WXK_DOWN, 31}, Move{48, WXK_RIGHT, 48}, Move{40, WXK_LEFT, 32},
                             Move{17, WXK_END, 55}}) {
        SCOPED_TRACE(wxString::Format("from %d key %d", move.from, move.key).ToStdString());
        A::bit(f, move.from)->SetFocus();
        ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == A::bit(f, move.from); }, 1000ms));
        sim.Char(move.key);
        pumpUntil([&] { return wxWindow::FindFocus() == A::bit(f, move.to); }, 1000ms);
        pumpFor(30ms);
        EXPECT_EQ(wxWindow::FindFocus(), A::bit(f, move.to));
    }

    // A value past 32 bits typed as a user types it, over the field's text.
    typeOver(sim, A::decimal(f), "0x196000045");
    ASSERT_TRUE(pumpUntil([&] { return A::model(f).value() == 0x196000045ull; }, 3000ms))
        << A::decimal(f)->GetValue();
    EXPECT_EQ(A::hex(f)->GetValue(), "0000_0001_9600_0045");
    EXPECT_EQ(A::bit(f, 32)->GetValue(), "1");
    EXPECT_TRUE(A::binary(f)->GetValue().StartsWith("0000 0000 0000 0000 0000 0000 0000 0001 1001"));

    // Pinned as the reference, the value is compared in all its 64 bits.
    {
        PinOfferedValue pin;
        pin.Register();
        sendMenu(f, WindowIds::ID_MNU_COMPAREWITH_1763);
        pin.Unregister();
    }
    ASSERT_EQ(A::model(f).reference(), std::optional<std::uint64_t>(0x196000045ull));

    // A real press on a cell of the second block.
    realClick(sim, A::bit(f, 40));
    ASSERT_TRUE(pumpUntil([&] { return A::model(f).isSet(40); }, 3000ms));
    const auto* compared = wxDynamicCast(wxWindow::FindWindowByName("WxCompareNote", &f), wxStaticText);
    ASSERT_NE(compared, nullptr);
    EXPECT_EQ(compared->GetLabel(), "differs from the reference 0000_0001_9600_0045 in ISS2");
    EXPECT_EQ(markedBinaryBits(*A::binary(f), PANGO_ATTR_BACKGROUND), std::set<int>{40})
        << "the digit of a differing bit of the upper half is marked too";
    sendMenu(f, WindowIds::ID_MNU_CLEARCOMPARISON_1764);
    EXPECT_EQ(A::bit(f, 40)->GetValue(), "1");
    pumpUntil([&] { return A::decimal(f)->GetValue() == "1106323177541"; }, 2000ms);
    EXPECT_EQ(A::decimal(f)->GetValue(), "1106323177541"); // 0x10196000045

    // The largest 64-bit value, and one digit more refused.
    typeOver(sim, A::decimal(f), "18446744073709551615");
    ASSERT_TRUE(pumpUntil([&] { return A::model(f).value() == ~std::uint64_t{0}; }, 3000ms))
        << A::decimal(f)->GetValue();
    focusAtEnd(A::decimal(f));
    sim.Char('5');
    pumpFor(100ms);
    EXPECT_EQ(A::decimal(f)->GetValue(), "18446744073709551615");
    EXPECT_NE(A::decimal(f)->GetToolTipText().Find("18446744073709551615"), wxNOT_FOUND)
        << "the refusal names the largest value";

    // Copied whole, in the register's width.
    typeOver(sim, A::hex(f), "00FF000000000001");
    ASSERT_TRUE(pumpUntil([&] { return A::model(f).value() == 0x00FF000000000001ull; }, 3000ms));
    sendMenu(f, WindowIds::ID_MNU_COPYHEX_1724);
    EXPECT_EQ(clipboardText(), "0x00FF000000000001");

    // Unloaded: 32 cells again, the upper half dropped and said so.
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    pumpFor(200ms);
    EXPECT_EQ(A::model(f).bits(), 32);
    EXPECT_EQ(A::model(f).value(), 1u);
    EXPECT_FALSE(A::bit(f, 40)->IsShownOnScreen());
    EXPECT_EQ(A::hex(f)->GetValue(), "0000_0001");
    EXPECT_EQ(A::decimal(f)->GetValue(), "1");
    const auto* note = wxDynamicCast(wxWindow::FindWindowByName("WxReservedNote", &f), wxStaticText);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsShownOnScreen());
    EXPECT_EQ(note->GetLabel(), "the register is 32 bits now; its upper half, 0x00FF_0000, was dropped");
    // The window as it was without a profile, and the note's line.
    EXPECT_EQ(f.GetSize().x, narrowSize.x);
    EXPECT_LE(f.GetSize().y, narrowSize.y + 3 * note->GetSize().y);
    EXPECT_LT(f.GetSize().y, wideSize.y);

    // In 32 bits the decimal field's old rules hold again.
    typeOver(sim, A::decimal(f), "4294967296");
    pumpFor(100ms);
    EXPECT_EQ(A::decimal(f)->GetValue(), "429496729");

    // Loaded again, the same cells come back.
    wxTextCtrl* const box40 = A::bit(f, 40);
    A::loadProfile(f, fx.dir().write("wide.tspr", kWideProfile));
    pumpFor(200ms);
    EXPECT_EQ(A::bit(f, 40), box40);
    EXPECT_TRUE(box40->IsShownOnScreen());
}
