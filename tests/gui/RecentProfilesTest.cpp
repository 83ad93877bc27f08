// The recent-profiles list: order, capacity, its menu ids, and what happens
// when an entry's file has gone.

#include "ProfileGuiHelpers.h"

#include <memory>

#include <gtk/gtk.h>

#include <wx/accel.h>
#include <wx/richmsgdlg.h>
#include <wx/uiaction.h>

using namespace testing_support;
using namespace profile_tests;

namespace {

// Compared with the dialog's whole message, so the closing line break counts as much as the words.
const wxString kMissingQuestion =
    "Unable find the selected profile.\n"
    "Would you like to remove this profile from the Recent Profiles list?\n";

// The submenu is looked up by its item's id on each call, so the checks read the menu as it is
// now.
wxMenu* recentMenu(TessarinFrm& f)
{
    return A::menuBar(f)->FindItem(recentMenuId(f))->GetSubMenu();
}

// Profile i names bit i "P<i>".
wxString writeNumbered(const TempDir& dir, int i)
{
    // Since each profile labels a bit of its own, reading the label of bit i tells whether profile
    // i is the one loaded.
    return dir.write(wxString::Format("p%d.tspr", i),
                     "[Bit" + std::to_string(i) + "]\nLabel=P" + std::to_string(i) + "\n");
}

} // namespace

TEST(RecentProfiles, KeepsNineNewestFirstAndEachIdLoadsItsEntry)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    DialogScript noDialogs;
    std::vector<wxString> p;
    // Ten loads are one more than the list keeps: p[0], the oldest, falls out and p[9] leads.
    for (int i = 0; i < 10; ++i) {
        p.push_back(writeNumbered(fx.dir(), i));
        A::loadProfile(f, p.back());
    }
    EXPECT_EQ(historyOf(f), (std::vector<wxString>{p[9], p[8], p[7], p[6], p[5], p[4], p[3], p[2], p[1]}));
    ASSERT_EQ(recentMenu(f)->GetMenuItemCount(), 9u);
    // The ids belong to positions, not to profiles: whatever stands first answers to wxID_FILE1,
    // so the same id loads another profile once the order changes.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(recentMenu(f)->FindItemByPosition(i)->GetId(), wxID_FILE1 + static_cast<int>(i));

    // Loading a listed profile again moves it up instead of repeating it.
    A::loadProfile(f, p[5]);
    EXPECT_EQ(historyOf(f), (std::vector<wxString>{p[5], p[9], p[8], p[7], p[6], p[4], p[3], p[2], p[1]}));

    // The order is now p[5], p[9], p[8] and so on, so the third id means p[8].
    sendMenu(f, wxID_FILE3); // third most recent
    EXPECT_EQ(A::label(f, 8)->GetLabel(), "P8");
    // Bit 5 is back at its default caption, which shows that loading p[8] also cleared the label
    // p[5] had set.
    EXPECT_EQ(A::label(f, 5)->GetLabel(), "1 << 5");
    EXPECT_EQ(historyOf(f).front(), p[8]);

    // Loading p[8] moved it to the front, giving 8, 5, 9, 7, 6, 4, 3, 2, 1: the ninth place still
    // holds p[1].
    sendMenu(f, wxID_FILE9); // the oldest, through the last id of the range
    EXPECT_EQ(A::label(f, 1)->GetLabel(), "P1");
    EXPECT_EQ(historyOf(f).front(), p[1]);
    EXPECT_EQ(historyOf(f).size(), 9u);
    EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), p[1]);
    EXPECT_EQ(noDialogs.unexpected(), 0);
}

TEST(RecentProfiles, ListComesFromTheSettingsAndStopsAtTheFirstGap)
{
    // A folder apart from the fixture's, because the settings text has to name these files before
    // the frame is constructed.
    TempDir profiles;
    std::string nine = "[RecentFiles]\n";
    for (int i = 1; i <= 9; ++i)
        nine += "file" + std::to_string(i) + "=" + writeNumbered(profiles, i).utf8_string() + "\n";
    {
        FrameFixture fx(false, "", nine);
        DialogScript noDialogs;
        ASSERT_EQ(historyOf(fx.frame()).size(), 9u);
        EXPECT_TRUE(recentMenuEnabled(fx.frame()));
        // wxWidgets numbers wxID_FILE as 5050, so the ninth entry, wxID_FILE9, is 5059. The
        // literal pins the number itself.
        EXPECT_EQ(recentMenu(fx.frame())->FindItemByPosition(8)->GetId(), 5059);
        sendMenu(fx.frame(), 5059);
        EXPECT_EQ(A::label(fx.frame(), 9)->GetLabel(), "P9");
        EXPECT_EQ(historyOf(fx.frame()).front(), profiles.file("p9.tspr"));
    }
    // file2 is absent, so reading ends after file1 and file3 is dropped, although its profile
    // exists on disk.
    FrameFixture gap(false, "", "[RecentFiles]\nfile1=" + profiles.file("p1.tspr").utf8_string() +
                                    "\nfile3=" + profiles.file("p3.tspr").utf8_string() + "\n");
    EXPECT_EQ(historyOf(gap.frame()), std::vector<wxString>{profiles.file("p1.tspr")});
}

// One row of the test: the button pressed and the state of the check box, then the expected effect
// on the list and on the settings.
struct MissingAnswer {
    const char* name;
    int answer;
    bool tick;
    bool removed;
    // nullopt stands for no entry at all, which is expected whenever the box was left unticked.
    std::optional<wxString> stored; // RemoveMissingProfiles afterwards
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// MissingAnswer; failures then print the row's name.
void PrintTo(const MissingAnswer& c, std::ostream* os)
{
    *os << c.name;
}

class MissingProfileQuestion : public ::testing::TestWithParam<MissingAnswer>
{
};

TEST_P(MissingProfileQuestion, AsksAndDoesWhatTheAnswerSays)
{
    const MissingAnswer& c = GetParam();
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    const wxString kept = writeNumbered(fx.dir(), 2);
    const wxString gone = writeNumbered(fx.dir(), 4);
    A::loadProfile(f, kept);
    A::loadProfile(f, gone);
    // Deleted only after both loads, so the list still holds the path, and as the newest entry it
    // answers to wxID_FILE1.
    wxRemoveFile(gone);

    DialogScript dialogs;
    // The answer is queued before the menu command, because the dialog comes up while that command
    // is handled.
    dialogs.then(c.answer, c.tick);
    sendMenu(f, wxID_FILE1);

    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& d = dialogs.shown()[0];
    EXPECT_EQ(d.kind, "rich");
    EXPECT_EQ(d.title, "Cannot find profile");
    EXPECT_EQ(d.message, kMissingQuestion);
    // The icon bits are masked out, so the check covers the buttons alone: Yes and No, without
    // Cancel.
    EXPECT_EQ(d.style & ~wxICON_MASK, wxYES_NO);
    EXPECT_EQ(d.checkBoxText, "Always perform this action");

    EXPECT_EQ(historyOf(f), (c.removed ? std::vector<wxString>{kept} : std::vector<wxString>{gone, kept}));
    EXPECT_TRUE(recentMenuEnabled(f));
    // The cells and the last profile stay as they were.
    EXPECT_EQ(A::label(f, 4)->GetLabel(), "P4");
    // Even when the answer removes the entry from the list, this setting goes on naming the
    // deleted file.
    EXPECT_EQ(liveEntry(f, "/Settings/LastUsedProfile"), gone);

    fx.closeAndWait();
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/RemoveMissingProfiles"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingProfileQuestion,
                         ::testing::Values(MissingAnswer{"Yes", wxID_YES, false, true, std::nullopt},
                                           MissingAnswer{"YesAlways", wxID_YES, true, true, wxString("1")},
                                           MissingAnswer{"No", wxID_NO, false, false, std::nullopt},
                                           MissingAnswer{"NoAlways", wxID_NO, true, false, wxString("0")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecentProfiles, OnceChosenMissingProfilesGoWithoutAsking)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    const wxString first = writeNumbered(fx.dir(), 1);
    const wxString second = writeNumbered(fx.dir(), 2);
    A::loadProfile(f, first);
    A::loadProfile(f, second);
    wxRemoveFile(first);
    wxRemoveFile(second);

    DialogScript dialogs;
    // Two dialogs are expected in this order: the question, answered Yes with the box ticked, then
    // a plain message with only OK.
    dialogs.then(wxID_YES, true).then(wxID_OK);
    sendMenu(f, wxID_FILE1);
    EXPECT_EQ(historyOf(f), std::vector<wxString>{first});
    EXPECT_TRUE(recentMenuEnabled(f));

    // With the second profile removed, the first has moved up to the same id, so the repeated
    // command meets the other missing file.
    sendMenu(f, wxID_FILE1);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ShownDialog& box = dialogs.shown()[1];
    EXPECT_EQ(box.kind, "message");
    EXPECT_EQ(box.title, "Message");
    EXPECT_EQ(box.message, "Unable find the selected profile.");
    EXPECT_EQ(box.style & ~wxICON_MASK, wxOK | wxCENTRE);
    EXPECT_TRUE(historyOf(f).empty());
    EXPECT_FALSE(recentMenuEnabled(f));
    EXPECT_EQ(A::label(f, 2)->GetLabel(), "P2");
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(RecentProfiles, RemovalComparesPathsExactlyAndAlwaysRecomputesTheMenu)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    const wxString profile = writeNumbered(fx.dir(), 3);
    A::loadProfile(f, profile);
    // Disabled by hand, so that only a recomputation inside the removal can enable it again.
    A::menuBar(f)->Enable(recentMenuId(f), false);

    // The upper-cased path matches no entry: nothing is removed, yet the menu is enabled again
    // because the list is not empty.
    A::removeFromHistory(f, profile.Upper());
    EXPECT_EQ(historyOf(f), std::vector<wxString>{profile});
    EXPECT_TRUE(recentMenuEnabled(f));

    A::removeFromHistory(f, profile);
    EXPECT_TRUE(historyOf(f).empty());
    EXPECT_FALSE(recentMenuEnabled(f));
}

TEST(RecentProfiles, EntriesShowTheirPathsAsWrittenAndBindNoKeys)
{
    FrameFixture fx(true);
    TessarinFrm& f = fx.frame();
    DialogScript noDialogs;
    // A tab in a file name made the rest of the label an accelerator.
    const wxString tabbed = fx.dir().write("x\tCtrl+E", "[Bit3]\nLabel=TABBED\n");
    wxFileName::Mkdir(fx.dir().file("sub"));
    const wxString ampersand = fx.dir().write("sub/R&D.tspr", "[Bit4]\nLabel=AMP\n");
    A::loadProfile(f, tabbed);
    A::loadProfile(f, ampersand);
    // Unloading restores the default captions but keeps the list, so a caption other than "1 << 3"
    // at the end would betray a load.
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    ASSERT_EQ(historyOf(f), (std::vector<wxString>{ampersand, tabbed}));

    // The newest shows its file name only, an entry from another folder its
    // whole path; GTK marks the number as the mnemonic with "_".
    struct Expected {
        int id;
        std::string text;
    };
    // The ampersand must appear as written, not vanish as a mnemonic marker, and the tab is shown
    // as "?" so that it cannot split the label.
    const Expected entries[] = {
        {wxID_FILE1, "1 R&D.tspr"},
        {wxID_FILE2, "2 " + fx.dir().path().utf8_string() + "/x?Ctrl+E"},
    };
    wxMenu* menu = A::menuBar(f)->FindItem(recentMenuId(f))->GetSubMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    for (const Expected& e : entries) {
        SCOPED_TRACE(e.text);
        wxMenuItem* item = menu->FindItem(e.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabelText().utf8_string(), e.text);
        EXPECT_EQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item->GetMenuItem())), "_" + e.text);
        // GetAccel returns a new object that the caller owns, hence the unique_ptr; null means
        // that no key is bound.
        EXPECT_EQ(std::unique_ptr<wxAcceleratorEntry>(item->GetAccel()), nullptr);
    }

    // Ctrl+E, typed where the user works, loads nothing.
    A::decimal(f)->SetFocus();
    pumpUntil([&] { return wxWindow::FindFocus() == A::decimal(f); });
    wxUIActionSimulator sim;
    sim.Char('e', wxMOD_CONTROL);
    // A key that does nothing gives no event to wait for, so a fixed time is allowed for a wrong
    // load to show.
    pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(A::label(f, 3)->GetLabel().utf8_string(), "1 << 3") << "Ctrl+E loaded the tabbed entry";
    EXPECT_TRUE(historyOf(f) == (std::vector<wxString>{ampersand, tabbed}));
    EXPECT_EQ(noDialogs.unexpected(), 0);
}
