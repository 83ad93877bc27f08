// The window on the screen it is given: ctest runs this program on virtual
// screens of a netbook (1024x600) and a laptop (1366x768), each with the
// default font and a 15 pt one (TESSARIN_XVFB_SCREEN, TESSARIN_XVFB_FONT),
// and on whatever display it finds otherwise. On each, the cells keep the
// size their text needs, the hex and binary line stays inside the window,
// the window inside the screen's work area, and the field list gives up
// rows (never its headings) where the height runs short.

#include <gtest/gtest.h>

#include "FieldListPanel.h"
#include "GuiTestSupport.h"

#include <wx/display.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <cstdio>
#include <iostream>

using namespace std::chrono_literals;
using namespace testing_support;
using A = TessarinFrmTestAccess;

namespace {

wxRect workArea(const wxWindow& window)
{
    return wxDisplay(&window).GetClientArea();
}

// Where WINDOW shows inside the frame's client area, in client coordinates.
wxRect inFrame(TessarinFrm& f, const wxWindow* window)
{
    const wxRect onScreen = screenRect(window);
    return wxRect(f.ScreenToClient(onScreen.GetTopLeft()), onScreen.GetSize());
}

void expectInside(TessarinFrm& f, const wxWindow* window, const char* what)
{
    const wxRect client(f.GetClientSize());
    const wxRect rect = inFrame(f, window);
    EXPECT_TRUE(window->IsShownOnScreen()) << what;
    EXPECT_TRUE(client.Contains(rect)) << what << " at " << rect.x << "," << rect.y << " " << rect.width << "x"
                                      << rect.height << " is outside the window's " << client.width << "x"
                                      << client.height;
}

// The window as a user must be able to read it: every shown cell at least
// as large as its text needs and the layout asked for, the numbers and the
// buttons in the window, the window on the screen.
void expectReadable(TessarinFrm& f)
{
    const wxRect frame = f.GetRect();
    const wxRect work = workArea(f);
    EXPECT_TRUE(work.Contains(frame)) << "window " << frame.x << "," << frame.y << " " << frame.width << "x"
                                      << frame.height << " outside the work area " << work.width << "x"
                                      << work.height;
    for (int bit = 0; bit < A::model(f).bits(); ++bit) {
        wxTextCtrl* box = A::bit(f, bit);
        if (!box->IsShown())
            continue;
        SCOPED_TRACE(wxString::Format("bit %d", bit).ToStdString());
        const wxSize size = box->GetSize();
        wxFont bold = box->GetFont().Bold();
        int oneWidth = 0;
        int oneHeight = 0;
        box->GetTextExtent("1", &oneWidth, &oneHeight, nullptr, nullptr, &bold);
        EXPECT_GE(size.y, box->GetCharHeight() + 4);
        EXPECT_GE(size.x, oneWidth + 8);
        EXPECT_GE(size.x, box->GetMinSize().x);
        wxStaticText* caption = A::label(f, bit);
        EXPECT_GE(caption->GetSize().y, caption->GetCharHeight());
        EXPECT_GE(caption->GetSize().x, caption->GetMinSize().x);
        const wxWindow* cell = A::cellPanel(f, bit);
        EXPECT_GE(cell->GetSize().y, cell->GetEffectiveMinSize().y) << "the cell is squeezed";
        EXPECT_GE(cell->GetSize().x, cell->GetEffectiveMinSize().x) << "the cell is squeezed";
        expectInside(f, box, "a bit's box");
    }
    expectInside(f, A::decimal(f), "the decimal field");
    expectInside(f, A::hex(f), "the hex field");
    expectInside(f, A::binary(f), "the binary line");
    expectInside(f, A::exitButton(f), "the Exit button");
}

// The rows of the list in sight and its headings above them.
void expectListReadable(TessarinFrm& f)
{
    FieldListPanel& list = *A::fieldList(f);
    ASSERT_TRUE(list.IsShownOnScreen());
    ASSERT_GE(list.rowsInSight(), 1u);
    const wxWindow* heading = wxWindow::FindWindowByLabel("Field", &list);
    ASSERT_NE(heading, nullptr);
    expectInside(f, heading, "the list's headings");
    for (std::size_t row = list.firstRowInSight(); row < list.firstRowInSight() + list.rowsInSight(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_NE(list.valueEditor(row), nullptr);
        expectInside(f, list.valueEditor(row), "a field's value");
        EXPECT_GE(list.valueEditor(row)->GetSize().y, list.valueEditor(row)->GetCharHeight());
        EXPECT_GT(list.nameText(row)->GetSize().x, 0);
    }
    const auto* bar = wxDynamicCast(wxWindow::FindWindowByName("WxFieldScrollBar", &list), wxScrollBar);
    const bool scrolls = list.rowsInSight() < list.rowCount();
    ASSERT_EQ(bar != nullptr && bar->IsShown(), scrolls) << "the scroll bar is there exactly when rows are out of sight";
    if (scrolls) {
        expectInside(f, bar, "the list's scroll bar");
        EXPECT_EQ(bar->GetThumbSize(), static_cast<int>(list.rowsInSight()));
        EXPECT_EQ(bar->GetRange(), static_cast<int>(list.rowCount()));
    }
}

void show(TessarinFrm& f)
{
    ASSERT_TRUE(pumpUntil([&] { return f.IsShownOnScreen(); }));
    pumpFor(150ms);
}

// The window's size in the test's output, for the record of each screen.
void report(TessarinFrm& f, const char* state)
{
    const wxRect work = workArea(f);
    const FieldListPanel& list = *A::fieldList(f);
    std::printf("[ measured ] %dx%d, %d pt: %s: window %dx%d, cell %dx%d (box %dx%d), field rows %zu of %zu\n",
                work.width, work.height, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize(), state,
                f.GetSize().x, f.GetSize().y, A::cellPanel(f, 0)->GetSize().x, A::cellPanel(f, 0)->GetSize().y,
                A::bit(f, 0)->GetSize().x, A::bit(f, 0)->GetSize().y, list.IsShown() ? list.rowsInSight() : 0,
                list.IsShown() ? list.rowCount() : 0);
    std::fflush(stdout);
}

// Sizes the window as a user drags it: the frame settles on the size the
// window manager (or, without one, the toolkit) allows.
void resizeTo(TessarinFrm& f, const wxSize& size)
{
    f.SetSize(size);
    pumpUntil([&] { return f.GetSize() == size; }, 1000ms);
    pumpFor(100ms);
}

} // namespace

// The run stands where ctest put it: a test that silently ran on a large
// screen would prove nothing about a small one.
TEST(ScreenFit, RunsOnTheScreenAndFontItWasGiven)
{
    wxString screen;
    if (wxGetEnv("TESSARIN_XVFB_SCREEN", &screen) && wxGetEnv("TESSARIN_FORCE_XVFB", nullptr)) {
        const wxRect geometry = wxDisplay(0u).GetGeometry();
        EXPECT_EQ(wxString::Format("%dx%d", geometry.width, geometry.height), screen.BeforeLast('x'));
    }
    wxString font;
    if (wxGetEnv("TESSARIN_XVFB_FONT", &font) && !font.empty() && wxGetEnv("TESSARIN_FORCE_XVFB", nullptr)) {
        long points = 0;
        ASSERT_TRUE(font.AfterLast(' ').ToLong(&points));
        EXPECT_EQ(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize(), points);
    }
}

TEST(ScreenFit, TheWindowOpensWholeOnTheScreen)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    show(f);
    report(f, "opened");
    expectReadable(f);
    EXPECT_FALSE(A::fieldList(f)->IsShown());
}

// The library's SHCSR has twenty fields: more than a netbook has room for
// below the cells.
TEST(ScreenFit, AProfileWithFieldsKeepsTheCellsAndScrollsItsList)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    show(f);
    A::loadProfile(f, TESSARIN_PROFILES_DIR "/library/arm-cortex-m/shcsr.tspr");
    pumpFor(200ms);
    report(f, "SHCSR loaded");
    expectReadable(f);
    expectListReadable(f);
    FieldListPanel& list = *A::fieldList(f);
    EXPECT_EQ(list.rowCount(), 20u);

    // Scrolled to the end, the headings stay and the last row is in sight.
    list.scrollToRow(19);
    pumpFor(100ms);
    EXPECT_EQ(list.firstRowInSight() + list.rowsInSight(), 20u);
    expectListReadable(f);

    // At its least size the window still shows every cell whole and one
    // field row under the headings.
    resizeTo(f, f.GetMinSize());
    report(f, "SHCSR, least size");
    expectReadable(f);
    expectListReadable(f);
    EXPECT_TRUE(workArea(f).Contains(wxRect(f.GetPosition(), f.GetMinSize())));

    // As large as the screen's work area, as maximised: more rows, and the
    // cells as before or larger.
    const std::size_t fewest = list.rowsInSight();
    const wxSize leastCell = A::cellPanel(f, 0)->GetSize();
    const wxRect work = workArea(f);
    f.Move(work.GetPosition());
    resizeTo(f, work.GetSize());
    report(f, "SHCSR, work area");
    expectReadable(f);
    expectListReadable(f);
    EXPECT_GE(list.rowsInSight(), fewest);
    EXPECT_GE(A::cellPanel(f, 0)->GetSize().y, leastCell.y);

    // Unloaded, the window goes back to its size without a profile.
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    pumpFor(150ms);
    EXPECT_FALSE(list.IsShown());
    expectReadable(f);
}

// Taller than the list needs, the window gives the extra height to the
// cells, as it does without a profile; the list has no empty rows.
TEST(ScreenFit, ExtraHeightGoesToTheCellsOnceTheListShowsEveryRow)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    show(f);
    A::loadProfile(f, fx.dir().write("two.tspr", "[Field A]\nLsb=0\nWidth=4\n[Field B]\nLsb=4\nWidth=4\n"));
    pumpFor(150ms);
    FieldListPanel& list = *A::fieldList(f);
    EXPECT_EQ(list.rowsInSight(), 2u);
    const wxSize cell = A::cellPanel(f, 0)->GetSize();
    const wxRect work = workArea(f);
    const int taller = std::min(work.height, f.GetSize().y + 80);
    if (taller <= f.GetSize().y + 8)
        GTEST_SKIP() << "the screen leaves no room to grow the window";
    f.Move(work.GetPosition());
    resizeTo(f, wxSize(f.GetSize().x, taller));
    EXPECT_EQ(list.rowsInSight(), 2u);
    EXPECT_GT(A::cellPanel(f, 0)->GetSize().y, cell.y) << "the cells take the extra height";
    expectReadable(f);
    expectListReadable(f);
}

// A 64-bit register's 64 cells and its field list on a laptop's screen at
// the default font; on a netbook's the window stays on the screen.
TEST(ScreenFit, ASixtyFourBitProfileFitsALaptopScreen)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    show(f);
    A::loadProfile(f, fx.dir().write("wide.tspr", "[Register]\nWidth=64\n[Field ISS]\nLsb=0\nWidth=25\n"
                                                  "[Field IL]\nLsb=25\n[Field EC]\nLsb=26\nWidth=6\n"
                                                  "[Field ISS2]\nLsb=32\nWidth=24\n[Cell 56-63]\nShown=false\n"));
    pumpFor(200ms);
    report(f, "64-bit profile loaded");
    ASSERT_EQ(A::model(f).bits(), 64);
    const wxRect work = workArea(f);
    EXPECT_TRUE(work.Contains(f.GetRect()));
    if (work.height < 740 || wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize() > 11)
        GTEST_SKIP() << "16 rows of cells and a field list need a laptop's screen at the default font";
    expectReadable(f);
    expectListReadable(f);
    EXPECT_EQ(A::fieldList(f)->rowsInSight(), 4u) << "every field in sight";
}
