// Tessarin.ini: what a start reads, what a close writes, and what survives
// from one frame to the next.

#include "ProfileGuiHelpers.h"

#include <wx/button.h>
#include <wx/log.h>

using namespace testing_support;
using namespace profile_tests;

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string historyKeys(const std::string& first = "")
{
    std::string keys = "[RecentFiles]\nfile1=" + first + "\n";
    for (int i = 2; i <= 9; ++i)
        keys += "file" + std::to_string(i) + "=\n";
    return keys;
}

} // namespace

TEST(Settings, FirstStartReadsDefaultsAndCloseWritesTheHistoryKeys)
{
    FrameFixture fx; // a settings file holding only the update server
    TessarinFrm& f = fx.frame();
    DialogScript noDialogs;
    EXPECT_FALSE(A::menuBar(f)->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));
    EXPECT_FALSE(recentMenuEnabled(f));
    EXPECT_TRUE(historyOf(f).empty());
    expectPlainCaptions(f);

    fx.closeAndWait();
    EXPECT_EQ(readFile(fx.iniPath()), "[Settings]\nUpdateServer=127.0.0.1:1\n" + historyKeys());
    EXPECT_EQ(noDialogs.unexpected(), 0);
}

TEST(Settings, CheckItemComesFromTheFileAndIsWrittenWhenToggled)
{
    FrameFixture fx(false, "LoadLastProfile=1\n");
    wxMenuBar* bar = A::menuBar(fx.frame());
    EXPECT_TRUE(bar->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));

    toggleLoadLastProfile(fx.frame());
    EXPECT_EQ(liveEntry(fx.frame(), "/Settings/LoadLastProfile"), wxString("0"));
    fx.closeAndWait();
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LoadLastProfile"), wxString("0"));

    fx.reopen();
    EXPECT_FALSE(A::menuBar(fx.frame())->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));
    toggleLoadLastProfile(fx.frame());
    fx.closeAndWait();
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LoadLastProfile"), wxString("1"));
}

TEST(Settings, ExitButtonExitMenuAndCloseBoxWriteTheSameFile)
{
    const std::function<void(TessarinFrm&)> ways[] = {
        [](TessarinFrm& f) {
            wxCommandEvent click(wxEVT_BUTTON, TessarinFrm::ID_WXEXITBUTTON);
            click.SetEventObject(A::exitButton(f));
            A::exitButton(f)->ProcessWindowEvent(click);
        },
        [](TessarinFrm& f) { sendMenu(f, TessarinFrm::ID_MNU_EXIT_1009); },
        [](TessarinFrm& f) { f.Close(); },
    };
    std::vector<std::string> written;
    for (const auto& leave : ways) {
        FrameFixture fx;
        DialogScript noDialogs;
        A::loadProfile(fx.frame(), fx.dir().write("profiles/p.tspr", "[Bit1]\nLabel=ONE\n"));
        leave(fx.frame());
        ASSERT_TRUE(pumpUntil([&] { return !fx.alive(); }));
        written.push_back(replaceAll(readFile(fx.iniPath()), fx.dir().path().utf8_string(), "<DIR>"));
    }
    EXPECT_EQ(written[0],
              "[Settings]\nUpdateServer=127.0.0.1:1\nLastUsedProfile=<DIR>/profiles/p.tspr\n" +
                  historyKeys("<DIR>/profiles/p.tspr"));
    EXPECT_EQ(written[1], written[0]);
    EXPECT_EQ(written[2], written[0]);
}

TEST(Settings, LastProfileComesBackInTheNextFrameUntilUnloaded)
{
    FrameFixture fx;
    // A backslash in a path is stored doubled and must come back single.
    const wxString profile =
        fx.dir().write("profiles/back\\slash name.tspr", "[Bit4]\nLabel=FOUR\n[Bit9]\nEnabled=false\n");
    const wxString other = fx.dir().write("profiles/other.tspr", "[Bit2]\nLabel=TWO\n");
    A::loadProfile(fx.frame(), other);
    toggleLoadLastProfile(fx.frame());
    A::loadProfile(fx.frame(), profile);
    fx.closeAndWait();

    const std::string stored = replaceAll(profile.utf8_string(), "\\", "\\\\");
    EXPECT_EQ(readFile(fx.iniPath()),
              "[Settings]\nUpdateServer=127.0.0.1:1\nLastUsedProfile=" + stored + "\nLoadLastProfile=1\n" +
                  replaceAll(historyKeys(stored), "file2=", "file2=" + other.utf8_string()));

    {
        DialogScript noDialogs;
        fx.reopen();
        TessarinFrm& f = fx.frame();
        EXPECT_TRUE(A::menuBar(f)->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));
        EXPECT_EQ(A::label(f, 4)->GetLabel(), "FOUR");
        EXPECT_TRUE(A::isHidden(f, 9));
        EXPECT_EQ(A::label(f, 2)->GetLabel(), "1 << 2");
        EXPECT_EQ(historyOf(f), (std::vector<wxString>{profile, other}));
        EXPECT_TRUE(recentMenuEnabled(f));

        sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
        fx.reopen();
        expectPlainCaptions(fx.frame());
        for (int bit = 0; bit < TessarinFrm::kBits; ++bit)
            EXPECT_FALSE(A::isHidden(fx.frame(), bit)) << bit;
        EXPECT_TRUE(A::menuBar(fx.frame())->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));
        EXPECT_EQ(historyOf(fx.frame()).size(), 2u);
        EXPECT_EQ(noDialogs.unexpected(), 0);
    }
}

TEST(Settings, MissingLastProfileIsSilentUnreadableOneIsReported)
{
    TempDir elsewhere;
    const std::string missing = elsewhere.file("gone.tspr").utf8_string();
    {
        DialogScript noDialogs;
        FrameFixture fx(false, "LoadLastProfile=1\nLastUsedProfile=" + missing + "\n");
        expectPlainCaptions(fx.frame());
        EXPECT_TRUE(historyOf(fx.frame()).empty());
        fx.closeAndWait();
        // Kept, so a profile on a drive not yet mounted loads next time.
        EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LastUsedProfile"), wxString::FromUTF8(missing));
        EXPECT_EQ(noDialogs.unexpected(), 0);
    }
    const wxString broken = elsewhere.write("broken.tspr", "\xef\xbb\xbf[Bit1]\nLabel=\xfc\n");
    DialogScript dialogs;
    dialogs.then(wxID_OK);
    FrameFixture fx(false, "LoadLastProfile=1\nLastUsedProfile=" + broken.utf8_string() + "\n");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message, "Unable to open profile.");
}

TEST(Settings, DamagedFilesStartWithSaneValues)
{
    TempDir elsewhere;
    const std::string profile = elsewhere.write("p.tspr", "[Bit3]\nLabel=THREE\n").utf8_string();
    struct Case {
        const char* name;
        std::string settingsLines, groups;
        bool checked;
        bool loaded;
    };
    const Case cases[] = {
        {"GarbageAround", "this is not a key\n=\n\x01\x02\xff\nLoadLastProfile=1\nLastUsedProfile=" + profile + "\n",
         "[Broken\n]]]\n[RecentFiles]\nfile1=" + profile + "\nfile2\n", true, true},
        {"WordForBoolean", "LoadLastProfile=yes\nLastUsedProfile=" + profile + "\n", "", false, false},
        {"EmptyBoolean", "LoadLastProfile=\nLastUsedProfile=" + profile + "\n", "", false, false},
        {"EmptyLastProfile", "LoadLastProfile=1\nLastUsedProfile=\n", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript noDialogs;
        FrameFixture fx(false, c.settingsLines, c.groups);
        TessarinFrm& f = fx.frame();
        EXPECT_EQ(A::menuBar(f)->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE), c.checked);
        EXPECT_EQ(A::label(f, 3)->GetLabel(), c.loaded ? "THREE" : "1 << 3");
        fx.closeAndWait();
        // Whatever was in it, the file written at close reads back cleanly.
        EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/UpdateServer"), wxString("127.0.0.1:1"));
        EXPECT_TRUE(iniEntry(fx.iniPath(), "/RecentFiles/file9"));
        EXPECT_EQ(noDialogs.unexpected(), 0);
    }
}

// When the settings folder has gone, or its path has become a file (which
// stops root as well as anyone), the write at close fails: the close must
// still complete, and no error box may hold it up. The folder is taken away
// after the start and a load, so the file holds what was saved until then.
TEST(Settings, CloseCompletesQuietlyWhenTheFolderCannotBeWritten)
{
    for (const bool replaceWithFile : {false, true}) {
        SCOPED_TRACE(replaceWithFile ? "folder became a file" : "folder gone");
        TempDir root;
        const wxString config = root.file("config");
        const wxString moved = root.file("moved");
        wxFileName::Mkdir(config);
        writeQuietSettings(config);

        DialogScript dialogs;
        wxWeakRef<TessarinFrm> frame = new TessarinFrm(root.path(), config, nullptr);
        A::loadProfile(*frame, root.write("p.tspr", "[Bit1]\nLabel=ONE\n"));
        const std::string before = readFile(config + "/Tessarin.ini");
        ASSERT_TRUE(wxRenameFile(config, moved));
        if (replaceWithFile)
            root.write("config", "not a folder");

        // The program's own log target, which shows errors in a box.
        wxLog* const previous = wxLog::SetActiveTarget(new wxLogGui);
        // Proof that a logged error would surface here as a box.
        dialogs.then(wxID_OK);
        wxLogError("probe");
        pumpUntil([&] { return dialogs.allAnswered(); }, std::chrono::milliseconds(2000));
        ASSERT_EQ(dialogs.shown().size(), 1u);

        frame->Close();
        EXPECT_TRUE(pumpUntil([&] { return !frame; }));
        pumpFor(std::chrono::milliseconds(100));
        wxLog::FlushActive();
        delete wxLog::SetActiveTarget(previous);

        EXPECT_EQ(dialogs.shown().size(), 1u) << "a box showed at close";
        EXPECT_EQ(dialogs.unexpected(), 0);
        if (replaceWithFile)
            wxRemoveFile(config);
        ASSERT_TRUE(wxRenameFile(moved, config));
        EXPECT_EQ(readFile(config + "/Tessarin.ini"), before);
    }
}

// Each change reaches the disk as it happens: a crash, a signal or a logout
// after it loses nothing.
TEST(Settings, EveryChangeIsOnDiskBeforeTheWindowCloses)
{
    FrameFixture fx;
    TessarinFrm& f = fx.frame();
    DialogScript noDialogs;
    const wxString a = fx.dir().write("profiles/a.tspr", "[Bit1]\nLabel=ONE\n");
    const wxString b = fx.dir().write("profiles/b.tspr", "[Bit2]\nLabel=TWO\n");

    toggleLoadLastProfile(f);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LoadLastProfile"), wxString("1"));
    A::loadProfile(f, a);
    A::loadProfile(f, b);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LastUsedProfile"), b);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/RecentFiles/file1"), b);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/RecentFiles/file2"), a);
    A::removeFromHistory(f, b);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/RecentFiles/file1"), a);
    sendMenu(f, TessarinFrm::ID_MNU_UNLOADPROFILE_1198);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LastUsedProfile"), wxString());
    EXPECT_EQ(noDialogs.unexpected(), 0);
}

// Two windows on one settings folder: each one's recent entries and check
// item survive the other's saves, whichever closes last.
TEST(Settings, TwoWindowsOnOneFolderMergeTheirChanges)
{
    FrameFixture fx;
    DialogScript noDialogs;
    const wxString a = fx.dir().write("profiles/a.tspr", "[Bit1]\nLabel=ONE\n");
    const wxString b = fx.dir().write("profiles/b.tspr", "[Bit2]\nLabel=TWO\n");
    wxWeakRef<TessarinFrm> second = new TessarinFrm(fx.profileFolder(), fx.configFolder(), nullptr);

    A::loadProfile(fx.frame(), a);
    A::loadProfile(*second, b);
    toggleLoadLastProfile(*second);
    // The first window's menu follows what the second one saved.
    A::loadProfile(fx.frame(), a);
    EXPECT_EQ(historyOf(fx.frame()), (std::vector<wxString>{a, b}));

    second->Close();
    ASSERT_TRUE(pumpUntil([&] { return !second; }));
    fx.closeAndWait();
    EXPECT_EQ(iniEntry(fx.iniPath(), "/RecentFiles/file1"), a);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/RecentFiles/file2"), b);
    EXPECT_EQ(iniEntry(fx.iniPath(), "/Settings/LoadLastProfile"), wxString("1"));
    EXPECT_EQ(noDialogs.unexpected(), 0);
}

// A settings folder that cannot take the file is told once, in a box, while
// the window is open; the changes stay in memory and are saved once the
// folder is back.
TEST(Settings, SaveFailureIsToldOnceWhileTheWindowIsOpen)
{
    TempDir root;
    const wxString config = root.file("config");
    wxFileName::Mkdir(config);
    writeQuietSettings(config);
    DialogScript dialogs;
    dialogs.then(wxID_OK);
    wxWeakRef<TessarinFrm> frame = new TessarinFrm(root.path(), config, nullptr);
    // A file where the folder was stops root as well as anyone.
    ASSERT_TRUE(wxRenameFile(config, root.file("moved")));
    root.write("config", "not a folder");

    A::loadProfile(*frame, root.write("p.tspr", "[Bit1]\nLabel=ONE\n"));
    toggleLoadLastProfile(*frame);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].message.find("Tessarin.ini"), wxString::npos) << dialogs.shown()[0].message;

    wxRemoveFile(config);
    ASSERT_TRUE(wxRenameFile(root.file("moved"), config));
    toggleLoadLastProfile(*frame);
    toggleLoadLastProfile(*frame);
    EXPECT_EQ(iniEntry(config + "/Tessarin.ini", "/RecentFiles/file1"), root.file("p.tspr"));
    EXPECT_EQ(iniEntry(config + "/Tessarin.ini", "/Settings/LoadLastProfile"), wxString("1"));
    frame->Close();
    EXPECT_TRUE(pumpUntil([&] { return !frame; }));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// A settings file over the limit is refused with a message: the window
// starts with the defaults and leaves that file exactly as it was.
TEST(Settings, OversizedFileIsRefusedAndLeftAsItIs)
{
    TempDir root;
    const std::string huge = "[Settings]\nLoadLastProfile=1\nUpdateServer=127.0.0.1:1\n" +
                             std::string(1024 * 1024, ';') + "\n";
    root.write("Tessarin.ini", huge);
    DialogScript dialogs;
    dialogs.then(wxID_OK);
    wxWeakRef<TessarinFrm> frame = new TessarinFrm(root.path(), root.path(), nullptr);
    EXPECT_FALSE(A::menuBar(*frame)->IsChecked(TessarinFrm::ID_MNU_LOADLASTPROFILE));
    ASSERT_TRUE(pumpUntil([&] { return dialogs.allAnswered(); }));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].message.find("1 MiB"), wxString::npos) << dialogs.shown()[0].message;

    A::loadProfile(*frame, root.write("p.tspr", "[Bit1]\nLabel=ONE\n"));
    frame->Close();
    EXPECT_TRUE(pumpUntil([&] { return !frame; }));
    EXPECT_EQ(readFile(root.file("Tessarin.ini")), huge);
    EXPECT_EQ(dialogs.unexpected(), 0);
}
