// The window's profile without a window: what a load, an unload and a file
// that is gone bring, and the one recent-profiles list.

#include <gtest/gtest.h>

#include "files/ReadLimits.h"
#include "session/ProfileSession.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tessarin::ProfileLoad;
using tessarin::ProfileSession;
using tessarin::SettingsStore;

namespace {

// Runs a ProfileSession over a SettingsStore on real files, with no window. Each test gets its own
// temporary directory, writes small profiles there, loads them through a session and checks the
// outcome, the recent list and the last used profile. Loading changes the session in memory, and
// save() carries that to the ini file. Tests of what persists therefore save first and then open a
// second store on the same ini path.
class ProfileSessionTest : public ::testing::Test
{
protected:
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a writable
    // string of its own.
    ProfileSessionTest()
    {
        std::string pattern = (fs::temp_directory_path() / "tessarin-session-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
    }
    // Removes the whole tree, so tests may leave folders behind, and even a file without
    // permissions, since deleting depends on the directory's rights.
    ~ProfileSessionTest() override { fs::remove_all(m_dir); }

    wxString path(const std::string& name) const { return wxString::FromUTF8((m_dir / name).string()); }
    // Binary mode writes the bytes unchanged. The temporary stream closes at the end of its
    // statement, so the file is complete before its path is returned.
    wxString write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return path(name);
    }
    wxString ini() const { return path("Tessarin.ini"); }

    fs::path m_dir;
};

// EXPECT_EQ cannot deduce a type from a bare braced list, so this gives it a vector to compare.
std::vector<wxString> listOf(std::initializer_list<wxString> entries)
{
    return entries;
}

TEST_F(ProfileSessionTest, LoadGivesLayoutTitleAndHeadsTheRecentList)
{
    const wxString leds = write("leds.tspr", "[Bit0]\nLabel=RED\n[Bit1]\nEnabled=false\n");
    SettingsStore settings(ini(), wxString());
    ProfileSession session(settings);

    ProfileLoad load = session.load(leds, false);
    ASSERT_EQ(load.outcome, ProfileLoad::Outcome::Loaded);
    EXPECT_EQ(load.layout.bits[0].caption, std::optional<wxString>("RED"));
    EXPECT_EQ(load.layout.bits[1].shown, std::optional<bool>(false));
    EXPECT_EQ(load.title, wxString::FromUTF8("leds \u2014 Tessarin"));
    EXPECT_EQ(session.recent(), listOf({leds}));
    EXPECT_EQ(session.recentEntry(0), std::optional<wxString>(leds));
    EXPECT_EQ(session.recentEntry(1), std::nullopt);

    // What the window saves is what the next start finds.
    settings.setLoadLastProfile(true);
    ASSERT_TRUE(session.save().saved);
    SettingsStore reread(ini(), wxString());
    EXPECT_EQ(reread.lastUsedProfile(), leds);
    EXPECT_EQ(reread.recentFiles(), listOf({leds}));
    // Gives the path only because LoadLastProfile was switched on before the save.
    EXPECT_EQ(ProfileSession(reread).startupProfile(), leds);

    EXPECT_EQ(session.unload(), "Tessarin");
    ASSERT_TRUE(session.save().saved);
    EXPECT_EQ(SettingsStore(ini(), wxString()).lastUsedProfile(), wxString());
    // Unloading keeps the list.
    EXPECT_EQ(session.recent(), listOf({leds}));
}

TEST_F(ProfileSessionTest, StartupProfileOnlyWhenLoadLastIsOn)
{
    // No file exists at this path: startupProfile() is expected to hand back the stored text,
    // leaving a missing file for load() to report.
    write("Tessarin.ini", "[Settings]\nLoadLastProfile=0\nLastUsedProfile=/x/a.tspr\n");
    {
        SettingsStore settings(ini(), wxString());
        ProfileSession session(settings);
        EXPECT_FALSE(session.loadLastProfile());
        EXPECT_EQ(session.startupProfile(), wxString());
        session.setLoadLastProfile(true);
        EXPECT_EQ(session.startupProfile(), "/x/a.tspr");
    }
}

TEST_F(ProfileSessionTest, MissingAndUnreadableFilesLeaveEverythingAsItWas)
{
    SettingsStore settings(ini(), wxString());
    ProfileSession session(settings);
    const wxString kept = write("kept.tspr", "[Bit0]\nLabel=A\n");
    // One good load first, so the cases below have a list and a last used profile that a failed
    // load could disturb.
    ASSERT_EQ(session.load(kept, false).outcome, ProfileLoad::Outcome::Loaded);

    struct Case {
        const char* what;
        wxString path;
        bool isStartup;
        ProfileLoad::Outcome outcome;
    };
    fs::create_directory(m_dir / "folder.tspr");
    // With "Label=" in front, the line comes to 16 characters over the limit.
    const std::string overlong(tessarin::limits::kProfileLineChars + 10, 'x');
    const Case cases[] = {
        {"gone, asked for", path("gone.tspr"), false, ProfileLoad::Outcome::Missing},
        {"gone, at start-up", path("gone.tspr"), true, ProfileLoad::Outcome::MissingAtStartup},
        {"a folder is no file", path("folder.tspr"), false, ProfileLoad::Outcome::Missing},
        {"a line over the limit", write("long.tspr", "[Bit0]\nLabel=" + overlong + "\n"), false,
         ProfileLoad::Outcome::Unreadable},
    };
    // All cases share one session, so each also runs on top of the failures before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileLoad load = session.load(c.path, c.isStartup);
        EXPECT_EQ(load.outcome, c.outcome);
        EXPECT_EQ(session.recent(), listOf({kept}));
        if (c.outcome == ProfileLoad::Outcome::Unreadable) {
            // Over a limit, the message says which one.
            EXPECT_TRUE(load.problem.StartsWith("Unable to open profile.\n\n")) << load.problem;
            EXPECT_FALSE(load.cannotOpen);
        }
    }
    ASSERT_TRUE(session.save().saved);
    EXPECT_EQ(SettingsStore(ini(), wxString()).lastUsedProfile(), kept);
}

TEST_F(ProfileSessionTest, UnopenableFileIsToldPlainly)
{
    // Permission bits do not stop root, so the load would succeed and the test would fail for no
    // fault of the session.
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens any file";
    const wxString locked = write("locked.tspr", "[Bit0]\n");
    fs::permissions(m_dir / "locked.tspr", fs::perms::none);
    SettingsStore settings(ini(), wxString());
    const ProfileLoad load = ProfileSession(settings).load(locked, false);
    EXPECT_EQ(load.outcome, ProfileLoad::Outcome::Unreadable);
    EXPECT_EQ(load.problem, "Unable to open profile.");
    EXPECT_TRUE(load.cannotOpen);
}

TEST_F(ProfileSessionTest, RecentListKeepsOneEntryPerFileNewestFirstAndNine)
{
    SettingsStore settings(ini(), wxString());
    ProfileSession session(settings);
    std::vector<wxString> files;
    for (int i = 0; i < 10; ++i)
        files.push_back(write("p" + std::to_string(i) + ".tspr", "[Bit0]\n"));
    for (const wxString& file : files)
        ASSERT_EQ(session.load(file, false).outcome, ProfileLoad::Outcome::Loaded);
    // Ten loads, p0 to p9, into nine places: p9 is at the front, p1 at the back and p0 has dropped
    // out.
    ASSERT_EQ(session.recent().size(), ProfileSession::kRecentCapacity);
    EXPECT_EQ(session.recent().front(), files[9]);
    EXPECT_EQ(session.recent().back(), files[1]) << "the oldest goes first";

    // Another name of a listed file moves that entry up, under the new name.
    const wxString other = wxString::FromUTF8((m_dir / "sub" / ".." / "p5.tspr").string());
    // The path goes through "sub", so that folder must exist before the load for ".." to lead back
    // to p5.
    fs::create_directory(m_dir / "sub");
    ASSERT_EQ(session.load(other, false).outcome, ProfileLoad::Outcome::Loaded);
    EXPECT_EQ(session.recent().size(), ProfileSession::kRecentCapacity);
    EXPECT_EQ(session.recent().front(), other);
    EXPECT_EQ(std::count(session.recent().begin(), session.recent().end(), files[5]), 0);

    // The list now runs other, p9, p8, p7, p6, p4, p3, p2, p1. Without p9, p8 moves up to index 1
    // and eight entries remain.
    session.forget(files[9]);
    EXPECT_EQ(session.recent().size(), ProfileSession::kRecentCapacity - 1);
    EXPECT_EQ(session.recent()[1], files[8]);
    // Forgetting a path that is not listed changes nothing.
    session.forget(path("never-listed.tspr"));
    EXPECT_EQ(session.recent().size(), ProfileSession::kRecentCapacity - 1);
}

TEST_F(ProfileSessionTest, SaveTakesAnotherInstancesEntries)
{
    const wxString mine = write("mine.tspr", "[Bit0]\n");
    const wxString theirs = write("theirs.tspr", "[Bit0]\n");
    SettingsStore settings(ini(), wxString());
    ProfileSession session(settings);
    {
        // A second store and session on the same ini play another running instance. The first
        // store was opened before this save, so it has not seen theirs.
        SettingsStore other(ini(), wxString());
        ProfileSession second(other);
        ASSERT_EQ(second.load(theirs, false).outcome, ProfileLoad::Outcome::Loaded);
        ASSERT_TRUE(second.save().saved);
    }
    ASSERT_EQ(session.load(mine, false).outcome, ProfileLoad::Outcome::Loaded);
    EXPECT_EQ(session.recent(), listOf({mine}));
    ASSERT_TRUE(session.save().saved);
    // save() brings in the entry found on disk and puts it behind this session's own.
    EXPECT_EQ(session.recent(), listOf({mine, theirs}));
}

TEST_F(ProfileSessionTest, MissingProfilesChoiceIsRemembered)
{
    SettingsStore settings(ini(), wxString());
    ProfileSession session(settings);
    // With no ini file written yet, the default is to ask.
    EXPECT_FALSE(session.removesMissingWithoutAsking());
    session.rememberMissingChoice(true);
    EXPECT_TRUE(session.removesMissingWithoutAsking());
    ASSERT_TRUE(session.save().saved);
    SettingsStore reread(ini(), wxString());
    EXPECT_TRUE(ProfileSession(reread).removesMissingWithoutAsking());
}

} // namespace
