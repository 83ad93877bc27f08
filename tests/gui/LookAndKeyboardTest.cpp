// What the window tells at a glance and what the keyboard does: bit
// numbers and tooltips, the tint of a set bit in light and dark themes, a
// large font, Tab and Space on the cells, the accelerators and the title.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "files/ReadLimits.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

const char* const kChildMark = "TESSARIN_LOOK_CHILD";

void showAndSettle(TessarinFrm& f)
{
    ASSERT_TRUE(pumpUntil([&] { return f.IsShownOnScreen(); }));
    pumpFor(150ms);
}

double luminance(unsigned char r, unsigned char g, unsigned char b)
{
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0;
}

// The darkest and lightest pixel of a window as the screen shows it, and
// the mean: the glyph against its box.
struct Rendered {
    double darkest = 1, lightest = 0, mean = 0;
    double red = 0, green = 0, blue = 0; // mean channels, 0..1
};

// How far apart two boxes' colours are, hue included: a tint in a dark
// theme changes the hue more than the brightness.
double colourDistance(const Rendered& a, const Rendered& b)
{
    return std::sqrt((a.red - b.red) * (a.red - b.red) + (a.green - b.green) * (a.green - b.green) +
                     (a.blue - b.blue) * (a.blue - b.blue));
}

Rendered rendered(const wxWindow* window)
{
    const wxRect rect = screenRect(window);
    wxBitmap shot(rect.GetWidth(), rect.GetHeight());
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetLeft(), rect.GetTop());
    }
    const wxImage image = shot.ConvertToImage();
    Rendered r;
    double sum = 0;
    // The inner part: the entry's frame is the theme's, not ours.
    for (int y = 3; y < image.GetHeight() - 3; ++y)
        for (int x = 3; x < image.GetWidth() - 3; ++x) {
            const double l = luminance(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            r.darkest = std::min(r.darkest, l);
            r.lightest = std::max(r.lightest, l);
            sum += l;
            r.red += image.GetRed(x, y) / 255.0;
            r.green += image.GetGreen(x, y) / 255.0;
            r.blue += image.GetBlue(x, y) / 255.0;
        }
    const double pixels = std::max(1, (image.GetHeight() - 6) * (image.GetWidth() - 6));
    r.mean = sum / pixels;
    r.red /= pixels;
    r.green /= pixels;
    r.blue /= pixels;
    return r;
}

} // namespace

TEST(LookAndKeyboard, EveryCellShowsItsBitNumberAndHoverTellsAll)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    const wxString profile = fx.dir().write(
        "ctrl.tspr", "[Bit5]\nLabel=ENABLE_THE_WHOLE_PERIPHERAL\n[Register]\nWidth=16\n[Field MODE]\nLsb=4\n"
                     "Width=2\nEnum=3 FAST\n");
    A::loadProfile(f, profile);
    A::decimal(f)->SetValue("48");
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit) {
        auto* index = wxDynamicCast(wxWindow::FindWindowByName(wxString::Format("WxBit%dIndex", bit), &f),
                                    wxStaticText);
        ASSERT_NE(index, nullptr) << bit;
        EXPECT_EQ(index->GetLabel(), wxString::Format("%d", bit));
        EXPECT_EQ(index->GetId(), TessarinFrm::ID_WXBITINDEX0 + bit);
        EXPECT_TRUE(index->IsShown());
    }
    // Tooltips follow a change once the window is idle.
    wxTheApp->ProcessPendingEvents();
    const wxString expected =
        wxString::FromUTF8("bit 5\nweight 0x0020 = 32\nENABLE_THE_WHOLE_PERIPHERAL\nMODE [5:4] = 0x3 = 3: FAST");
    EXPECT_EQ(A::bit(f, 5)->GetToolTipText(), expected);
    EXPECT_EQ(A::label(f, 5)->GetToolTipText(), expected);
    // A bit outside every field takes the profile's width too.
    EXPECT_EQ(A::bit(f, 0)->GetToolTipText(), "bit 0\nweight 0x0001 = 1\n1 << 0");
    // The field's value is live in the tooltip.
    A::decimal(f)->SetValue("16");
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(A::bit(f, 4)->GetToolTipText().EndsWith("MODE [5:4] = 0x1 = 1: (no listed meaning)"));

    // A hidden cell hides its number too.
    fx.dir().write("hide.tspr", "[Bit2]\nEnabled=false\n");
    A::loadProfile(f, fx.dir().file("hide.tspr"));
    EXPECT_FALSE(wxWindow::FindWindowByName("WxBit2Index", &f)->IsShown());
    wxTheApp->ProcessPendingEvents();
    // The next profile's tooltips replace the last one's, caption, width and field.
    EXPECT_EQ(A::bit(f, 5)->GetToolTipText(), "bit 5\nweight 0x00000020 = 32\n1 << 5");
}

TEST(LookAndKeyboard, ASetBitIsATintedBoxInTheLightLook)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::decimal(f)->SetValue("8");
    EXPECT_EQ(A::bit(f, 0)->GetBackgroundColour(), wxColour("WHITE"));
    EXPECT_NE(A::bit(f, 3)->GetBackgroundColour(), wxColour("WHITE"));
    EXPECT_EQ(f.GetBackgroundColour(), wxColour("LIGHTGRAY"));
    pumpFor(100ms);
    const Rendered clear = rendered(A::bit(f, 0));
    const Rendered set = rendered(A::bit(f, 3));
    EXPECT_GT(clear.lightest - clear.darkest, 0.4) << "the 0 stands out from its box";
    EXPECT_GT(set.lightest - set.darkest, 0.4) << "the 1 stands out from its tint";
    EXPECT_GT(clear.mean - set.mean, 0.05) << "a set box differs from a clear one by more than the glyph";
    // All Off takes the tint away again.
    wxCommandEvent off(wxEVT_BUTTON, A::allOff(f)->GetId());
    A::allOff(f)->Command(off);
    EXPECT_EQ(A::bit(f, 3)->GetBackgroundColour(), wxColour("WHITE"));
    EXPECT_EQ(A::bit(f, 3)->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

// Run in a child under a dark theme and a 13 pt font, which a process sets
// only before the toolkit starts.
TEST(LookAndKeyboard, DarkThemeAndLargeFontStayReadable)
{
    if (!wxGetEnv(kChildMark, nullptr)) {
        TempDir home;
        wxMkdir(home.path() + "/gtk-3.0");
        home.write("gtk-3.0/settings.ini", "[Settings]\ngtk-font-name=Sans 13\n");
        wxEnvVariableHashMap env;
        wxGetEnvMap(&env);
        env["GTK_THEME"] = "Adwaita:dark";
        env["XDG_CONFIG_HOME"] = home.path();
        env[kChildMark] = "1";
        wxExecuteEnv execEnv;
        execEnv.env = env;
        const wxString self = wxStandardPaths::Get().GetExecutablePath();
        const wxString filter = "--gtest_filter=LookAndKeyboard.DarkThemeAndLargeFontStayReadable";
        const char* argv[] = {nullptr, nullptr, nullptr};
        const wxScopedCharBuffer selfText = self.utf8_str();
        const wxScopedCharBuffer filterText = filter.utf8_str();
        argv[0] = selfText.data();
        argv[1] = filterText.data();
        EXPECT_EQ(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS, nullptr, &execEnv), 0)
            << "the child run under the dark theme failed; its output is above";
        return;
    }
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::decimal(f)->SetValue("8");
    pumpFor(100ms);
    const Rendered clear = rendered(A::bit(f, 0));
    const Rendered set = rendered(A::bit(f, 3));
    EXPECT_LT(clear.mean, 0.5) << "dark boxes in a dark theme";
    EXPECT_GT(clear.lightest - clear.darkest, 0.4) << "the theme's light text stands out from the box";
    EXPECT_GT(set.lightest - set.darkest, 0.4);
    EXPECT_GT(colourDistance(set, clear), 0.1) << "a set box differs from a clear one";
    EXPECT_NE(f.GetBackgroundColour(), wxColour("LIGHTGRAY"));

    // At 13 pt every button and box is at least as large as its text needs.
    for (wxButton* button : {A::allOn(f), A::allOff(f), A::exitButton(f)}) {
        SCOPED_TRACE(button->GetLabel());
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y);
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x);
        EXPECT_TRUE(f.GetClientRect().Contains(f.ScreenToClient(screenRect(button).GetBottomRight())));
    }
    for (int bit : {0, 31}) {
        wxTextCtrl* box = A::bit(f, bit);
        EXPECT_GE(box->GetSize().y, box->GetCharHeight() + 4) << bit;
        EXPECT_GE(A::label(f, bit)->GetSize().y, A::label(f, bit)->GetCharHeight()) << bit;
    }
}

TEST(LookAndKeyboard, TabReachesEveryCellAndSpacePressesIt)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::decimal(f)->SetFocus();
    pumpFor(50ms);
    wxUIActionSimulator sim;
    std::set<int> reached;
    for (int step = 0; step < 150 && reached.size() < TessarinFrm::kBits; ++step) {
        sim.Char(WXK_TAB);
        pumpFor(20ms);
        for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
            if (wxWindow::FindFocus() == A::bit(f, bit))
                reached.insert(bit);
    }
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(TessarinFrm::kBits));

    A::bit(f, 5)->SetFocus();
    pumpFor(50ms);
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "32"; }, 2000ms));
    EXPECT_EQ(A::bit(f, 5)->GetValue(), "1");
    // Fast twice: each press counts.
    sim.Char(' ');
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "32"; }, 2000ms));
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "0"; }, 2000ms));
    EXPECT_EQ(wxWindow::FindFocus(), A::bit(f, 5)) << "the press leaves the focus where it was";
}

TEST(LookAndKeyboard, ReadOnlyBoxesOpenNoEditingMenu)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    auto visiblePopups = [] {
        int count = 0;
        for (wxWindow* w : wxTopLevelWindows)
            count += w->IsShown() ? 1 : 0;
        return count;
    };
    const int before = visiblePopups();
    wxUIActionSimulator sim;
    const wxRect rect = screenRect(A::bit(f, 9));
    sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
    pumpFor(30ms);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    pumpFor(200ms);
    EXPECT_EQ(visiblePopups(), before);
    EXPECT_EQ(A::bit(f, 9)->GetValue(), "0") << "the right button presses nothing";
    // The focus on a box, the menu key must not open one either: a GTK
    // menu takes the pointer and keyboard, so Space would not reach the box.
    A::bit(f, 9)->SetFocus();
    pumpFor(50ms);
    sim.Char(WXK_MENU);
    pumpFor(150ms);
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "512"; }, 2000ms));
}

TEST(LookAndKeyboard, AcceleratorsOpenAProfileAndQuit)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    // Menu texts stay; the accelerator shows beside Load Profile.
    wxMenuItem* load = A::menuBar(f)->FindItem(TessarinFrm::ID_MNU_LOADPROFILE_1195);
    EXPECT_EQ(load->GetItemLabelText(), "Load Profile");
    EXPECT_EQ(A::menuBar(f)->FindItem(TessarinFrm::ID_MNU_EXIT_1009)->GetItemLabel(), "E&xit\tAlt-F4");

    wxUIActionSimulator sim;
    {
        DialogScript script;
        script.then(wxID_CANCEL);
        A::decimal(f)->SetFocus();
        pumpFor(50ms);
        sim.Char('o', wxMOD_CONTROL);
        EXPECT_TRUE(pumpUntil([&] { return script.allAnswered(); }, 3000ms));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, "file");
        EXPECT_EQ(script.unexpected(), 0);
    }
    wxWeakRef<TessarinFrm> frame(&f);
    A::bit(f, 0)->SetFocus();
    pumpFor(50ms);
    sim.Char('q', wxMOD_CONTROL);
    EXPECT_TRUE(pumpUntil([&] { return frame == nullptr; }, 3000ms)) << "Ctrl+Q closes the window";
}

TEST(LookAndKeyboard, TitleNamesTheLoadedProfile)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    EXPECT_EQ(f.GetTitle(), "Tessarin");
    A::loadProfile(f, fx.dir().write("cfsr.tspr", "[Bit0]\nLabel=IACCVIOL\n"));
    EXPECT_EQ(f.GetTitle(), wxString::FromUTF8("cfsr \u2014 Tessarin"));
    // A load that fails leaves the profile in place, and its name.
    DialogScript script;
    script.then(wxID_OK);
    A::loadProfile(f, fx.dir().write("big.tspr", std::string(tessarin::limits::kProfileBytes + 1, 'x')));
    EXPECT_EQ(f.GetTitle(), wxString::FromUTF8("cfsr \u2014 Tessarin"));
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    EXPECT_EQ(f.GetTitle(), "Tessarin");
}

namespace {

// Bits 3 and 30 and the whole second column (8 to 15) hidden.
bool hiddenInKeyProfile(int bit)
{
    return bit == 3 || bit == 30 || (bit >= 8 && bit <= 15);
}

wxString writeKeyProfile(const TempDir& dir)
{
    std::string text;
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        if (hiddenInKeyProfile(bit))
            text += "[Bit" + std::to_string(bit) + "]\nEnabled=false\n";
    return dir.write("gaps.tspr", text);
}

// Which bit's box has the focus; -1 for none.
int focusedBit(TessarinFrm& f)
{
    for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
        if (wxWindow::FindFocus() == A::bit(f, bit))
            return bit;
    return -1;
}

void focusBit(TessarinFrm& f, int bit)
{
    A::bit(f, bit)->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return focusedBit(f) == bit; }, 1000ms)) << bit;
}

bool insideGrid(TessarinFrm& f, const wxWindow* window)
{
    const wxWindow* grid = A::cellPanel(f, 0)->GetParent();
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == grid)
            return true;
    return false;
}

} // namespace

// Tab stops once on every cell in sight, row by row, and on nothing of the
// grid in between: hidden cells, caption panels and empty cell panels take
// no focus. Shift+Tab walks back the same way.
TEST(LookAndKeyboard, TabStopsOnceOnEachShownCellInGridOrder)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::loadProfile(f, writeKeyProfile(fx.dir()));
    pumpFor(100ms);
    std::vector<int> shown;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 4; ++column)
            if (!hiddenInKeyProfile(column * 8 + row))
                shown.push_back(column * 8 + row);

    wxUIActionSimulator sim;
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        std::vector<int> order = shown;
        if (back)
            std::reverse(order.begin(), order.end());
        focusBit(f, order.front());
        std::vector<int> reached{order.front()};
        for (std::size_t step = 1; step < order.size(); ++step) {
            const wxWindow* before = wxWindow::FindFocus();
            sim.Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
            ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() != before; }, 1000ms)) << "step " << step;
            pumpFor(10ms);
            reached.push_back(focusedBit(f));
        }
        EXPECT_EQ(reached, order);
        // One more leaves the grid: nothing invisible is left in it.
        const wxWindow* last = wxWindow::FindFocus();
        sim.Char(WXK_TAB, back ? wxMOD_SHIFT : wxMOD_NONE);
        ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() != last; }, 1000ms));
        EXPECT_FALSE(insideGrid(f, wxWindow::FindFocus())) << "an invisible stop after the last cell";
    }
}

// Left and Right go along a row across the columns, Up and Down through a
// column's bits, over hidden cells; the grid's edge stops them. Home and
// End go to the first and last cell Tab reaches.
TEST(LookAndKeyboard, ArrowsHomeAndEndMoveBetweenTheShownCells)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::loadProfile(f, writeKeyProfile(fx.dir()));
    pumpFor(100ms);
    struct Move {
        int from;
        int key;
        int to;
    };
    const Move moves[] = {
        {0, WXK_RIGHT, 16},  {16, WXK_LEFT, 0},  {0, WXK_LEFT, 0},    {24, WXK_RIGHT, 24}, {2, WXK_DOWN, 4},
        {4, WXK_UP, 2},      {7, WXK_DOWN, 7},   {0, WXK_UP, 0},      {23, WXK_DOWN, 23},  {29, WXK_DOWN, 31},
        {6, WXK_RIGHT, 22},  {31, WXK_LEFT, 23}, {17, WXK_HOME, 0},   {17, WXK_END, 31},   {18, WXK_DOWN, 19},
    };
    wxUIActionSimulator sim;
    for (const Move& move : moves) {
        SCOPED_TRACE(wxString::Format("from %d key %d", move.from, move.key).ToStdString());
        focusBit(f, move.from);
        sim.Char(move.key);
        EXPECT_TRUE(pumpUntil([&] { return focusedBit(f) == move.to; }, 1000ms)) << "at " << focusedBit(f);
        pumpFor(30ms);
        EXPECT_EQ(focusedBit(f), move.to);
    }
    EXPECT_EQ(A::decimal(f)->GetValue(), "0") << "moving presses nothing";

    // Fast twice, then Space: the press lands two shown cells on (2, over
    // the hidden 3 to 4, then 5).
    focusBit(f, 2);
    sim.Char(WXK_DOWN);
    sim.Char(WXK_DOWN);
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "32"; }, 2000ms)) << A::decimal(f)->GetValue();
}

// F6 goes from a cell to the decimal field with its text selected, so a
// value can be typed over at once, and back to the same cell.
TEST(LookAndKeyboard, F6JumpsBetweenTheCellsAndTheDecimalField)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    showAndSettle(f);
    A::decimal(f)->SetValue("7");
    focusBit(f, 9);
    wxUIActionSimulator sim;
    sim.Char(WXK_F6);
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == A::decimal(f); }, 1000ms));
    sim.Char('5');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "5"; }, 2000ms))
        << "typed over: " << A::decimal(f)->GetValue();
    sim.Char(WXK_F6);
    EXPECT_TRUE(pumpUntil([&] { return focusedBit(f) == 9; }, 1000ms)) << "back to the cell it came from";
    sim.Char(' ');
    EXPECT_TRUE(pumpUntil([&] { return A::decimal(f)->GetValue() == "517"; }, 2000ms));

    // From the hex field too; a cell hidden since gives way to the first shown.
    A::loadProfile(f, fx.dir().write("no9.tspr", "[Bit9]\nEnabled=false\n[Bit0]\nEnabled=false\n"));
    A::hex(f)->SetFocus();
    ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == A::hex(f); }, 1000ms));
    sim.Char(WXK_F6);
    EXPECT_TRUE(pumpUntil([&] { return focusedBit(f) == 8; }, 1000ms)) << "at " << focusedBit(f);
}
