// Tessarin.ini kept safe: bounded reads, line-wise decoding, writes that
// merge with another instance's and replace the file atomically.

#include <gtest/gtest.h>

#include "files/AtomicFile.h"
#include "files/ReadLimits.h"
#include "settings/SettingsLock.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tessarin::SettingsStore;

namespace {

// Owns a fresh directory for one test and removes it with all its contents at the end. Declare it
// before the stores that use it, so that it is destroyed last.
class Folder
{
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "tessarin-settings-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~Folder()
    {
        // Adds the owner's rights back without touching the other bits: entries can't be unlinked
        // from a folder that lacks write and search permission, so remove_all would fail on one a
        // test had locked.
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_path);
    }
    fs::path operator/(const std::string& name) const { return m_path / name; }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void spit(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    // A missing file leaves the stream empty and comes back as an empty string, so a caller can't
    // tell it from an empty file.
    all << in.rdbuf();
    return all.str();
}

wxString wx(const fs::path& path)
{
    return wxString(path.string().c_str(), *wxConvFileName);
}

// Builds a store from what the file holds now. Calling it again after a save compares what reached
// the disk, not what the writing store remembers.
SettingsStore storeAt(const fs::path& ini)
{
    return SettingsStore(wx(ini), wxString());
}

std::vector<wxString> list(std::initializer_list<const char*> entries)
{
    std::vector<wxString> out;
    for (const char* entry : entries)
        out.emplace_back(wxString::FromUTF8(entry));
    return out;
}

} // namespace

TEST(SettingsStore, FirstStartReadsDefaultsAndWritesTheUsualKeys)
{
    const Folder dir;
    SettingsStore store = storeAt(dir / "Tessarin.ini");
    EXPECT_TRUE(store.refusal().empty());
    EXPECT_FALSE(store.loadLastProfile());
    EXPECT_TRUE(store.lastUsedProfile().empty());
    EXPECT_TRUE(store.recentFiles().empty());

    store.setLoadLastProfile(true);
    ASSERT_TRUE(store.save().saved);
    const std::string text = slurp(dir / "Tessarin.ini");
    // Header and key are searched as one string, which fails if anything comes between them. Empty
    // slots are written too, with nothing after the equals sign.
    EXPECT_NE(text.find("[Settings]\nLoadLastProfile=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[RecentFiles]\nfile1=\n"), std::string::npos) << text;
    EXPECT_NE(text.find("file9=\n"), std::string::npos) << text;
    EXPECT_EQ(storeAt(dir / "Tessarin.ini").loadLastProfile(), true);
}

TEST(SettingsStore, TwoInstancesOnOneFolderKeepEachOthersChanges)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    spit(ini, "[RecentFiles]\nfile1=/p/old.tspr\n");
    // Both stores are built before either saves, so each starts from a list holding just old.tspr
    // and knows nothing of the other's later change.
    SettingsStore first = storeAt(ini);
    SettingsStore second = storeAt(ini);

    first.recentAdded("/p/a.tspr");
    first.setLastUsedProfile("/p/a.tspr");
    ASSERT_TRUE(first.save().saved);

    second.recentAdded("/p/b.tspr");
    second.recentRemoved("/p/old.tspr");
    second.setLoadLastProfile(true);
    const auto outcome = second.save();
    ASSERT_TRUE(outcome.saved);
    // The first save left a, old in the file. The second store's own changes are applied to that:
    // b goes in front and old comes out, which gives b, a. Writing the list it had loaded would
    // have lost a.
    EXPECT_EQ(outcome.recent, list({"/p/b.tspr", "/p/a.tspr"}));

    // The first closes last: today that made its view win outright.
    ASSERT_TRUE(first.save().saved);
    const SettingsStore after = storeAt(ini);
    EXPECT_EQ(after.recentFiles(), list({"/p/b.tspr", "/p/a.tspr"}));
    EXPECT_TRUE(after.loadLastProfile());
    EXPECT_EQ(after.lastUsedProfile(), "/p/a.tspr");
}

TEST(SettingsStore, RecentListKeepsNineMostRecentFirst)
{
    const Folder dir;
    SettingsStore store = storeAt(dir / "Tessarin.ini");
    for (int i = 1; i <= 11; ++i)
        store.recentAdded(wxString::Format("/p/%d.tspr", i));
    // Eleven additions leave 11 down to 3 as the nine latest. Adding 5 again moves it instead of
    // doubling it: 5, 11, 10, 9, 8, 7, 6, 4, 3.
    store.recentAdded("/p/5.tspr");
    const auto outcome = store.save();
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.recent, list({"/p/5.tspr", "/p/11.tspr", "/p/10.tspr", "/p/9.tspr", "/p/8.tspr",
                                    "/p/7.tspr", "/p/6.tspr", "/p/4.tspr", "/p/3.tspr"}));
}

TEST(SettingsStore, OneBadByteCostsOnlyItsLine)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    // FF and FE never occur in UTF-8, so decoding the file as a whole would fail. The bad line
    // stands between good ones to show that lines before and after it survive, two-byte and
    // three-byte characters included.
    spit(ini, "[Settings]\nLastUsedProfile=/home/j\xC3\xBCrgen/caf\xC3\xA9.tspr\n"
              "Junk=\xFF\xFE broken\n[RecentFiles]\nfile1=/home/\xE2\x82\xAC/x.tspr\n");
    SettingsStore store = storeAt(ini);
    EXPECT_EQ(store.lastUsedProfile(), wxString::FromUTF8("/home/j\xC3\xBCrgen/caf\xC3\xA9.tspr"));
    EXPECT_EQ(store.recentFiles(), list({"/home/\xE2\x82\xAC/x.tspr"}));
    // And the next write is UTF-8 again, not refused.
    store.setLoadLastProfile(true);
    ASSERT_TRUE(store.save().saved);
    EXPECT_NE(slurp(ini).find("LastUsedProfile=/home/j\xC3\xBCrgen/caf\xC3\xA9.tspr"), std::string::npos);
}

TEST(SettingsStore, TooLargeOrUnreadableFileIsRefusedAndNeverOverwritten)
{
    const Folder dir;
    const fs::path big = dir / "big.ini";
    // The two lines take 29 bytes and the filler the full limit, so the file is 29 bytes too long
    // although its start is a valid setting.
    const std::string bigText =
        "[Settings]\nLoadLastProfile=1\n" + std::string(tessarin::limits::kSettingsBytes, '#');
    spit(big, bigText);
    SettingsStore store = storeAt(big);
    EXPECT_NE(store.refusal().find("1 MiB"), wxString::npos) << store.refusal();
    EXPECT_FALSE(store.loadLastProfile());
    store.setLoadLastProfile(true);
    const auto outcome = store.save();
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.problem.empty());
    EXPECT_EQ(slurp(big), bigText);

    const fs::path fifo = dir / "fifo.ini";
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SettingsStore fromFifo = storeAt(fifo); // must not block
    EXPECT_FALSE(fromFifo.refusal().empty());
    EXPECT_FALSE(fromFifo.save().saved);
}

TEST(SettingsStore, FileGrownPastTheLimitByAnotherWriterIsNotClobbered)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    SettingsStore store = storeAt(ini);
    // The store was built while no file existed, so it carries no refusal from loading. The save
    // itself has to look at the file again and find it one byte past the limit.
    const std::string bigText = std::string(tessarin::limits::kSettingsBytes + 1, ';');
    spit(ini, bigText);
    store.setLoadLastProfile(true);
    EXPECT_FALSE(store.save().saved);
    EXPECT_EQ(slurp(ini), bigText);
}

TEST(AtomicReplace, SymlinkKeepsItsLinkAndReadOnlyFileIsLeftAlone)
{
    const Folder dir;
    fs::create_directory(dir / "real");
    spit(dir / "real" / "Tessarin.ini", "old");
    // The target is relative to the folder that holds the link. A rename onto the link's own path
    // would turn it into a plain file and leave the old contents in real, which the next checks
    // would catch.
    fs::create_symlink("real/Tessarin.ini", dir / "Tessarin.ini");

    const auto replaced = tessarin::replaceFileContents(wx(dir / "Tessarin.ini"), "new");
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(fs::is_symlink(dir / "Tessarin.ini"));
    EXPECT_EQ(slurp(dir / "real" / "Tessarin.ini"), "new");

    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);

    spit(dir / "ro.ini", "keep");
    // Renaming a new file over this one needs write permission on the folder, not on the file, so
    // the read-only mode stops nothing unless it is checked for.
    fs::permissions(dir / "ro.ini", fs::perms::owner_read);
    const auto refused = tessarin::replaceFileContents(wx(dir / "ro.ini"), "new");
    EXPECT_EQ(refused.failure, tessarin::ReplaceFailure::ReadOnly);
    EXPECT_EQ(slurp(dir / "ro.ini"), "keep");
    EXPECT_NE(tessarin::describeReplaceFailure(wx(dir / "ro.ini"), refused).find("read-only"),
              wxString::npos);
}

TEST(AtomicReplace, KeepsPermissionsAndReportsAMissingFolder)
{
    const Folder dir;
    spit(dir / "a.ini", "old");
    fs::permissions(dir / "a.ini", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(tessarin::replaceFileContents(wx(dir / "a.ini"), "new"));
    EXPECT_EQ(fs::status(dir / "a.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const auto missing = tessarin::replaceFileContents(wx(dir / "no" / "a.ini"), "x");
    EXPECT_EQ(missing.failure, tessarin::ReplaceFailure::CannotCreate);
}

// A save waits for another window's save and then goes on; one that finds
// the lock held past its wait keeps its changes for the next save, and says
// so only when that keeps happening.
TEST(SettingsLock, ABusyFileDefersTheSaveAndIsReportedWhenItStaysBusy)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    SettingsStore store = storeAt(ini);
    store.setLockWait(std::chrono::milliseconds(30));
    store.recentAdded("/p/a.tspr");
    store.setLastUsedProfile("/p/a.tspr");

    // Another holder: a lock taken on a file description of its own.
    const int other = ::open(tessarin::settingsLockPath(wx(ini)).fn_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    // flock locks belong to the open file description, so this one holds off the store even inside
    // the same process; a fcntl record lock would not conflict with its own process.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto outcome = store.save();
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.deferred, attempt < 3);
        EXPECT_NE(outcome.problem.find("locked by another Tessarin"), wxString::npos) << outcome.problem;
        EXPECT_FALSE(fs::exists(ini)) << "written without the lock";
    }
    ::close(other);

    // Closing the descriptor released the lock. The changes made before the first attempt have
    // been kept through three failures and are written now.
    const auto outcome = store.save();
    ASSERT_TRUE(outcome.saved) << outcome.problem;
    EXPECT_EQ(outcome.recent, list({"/p/a.tspr"}));
    EXPECT_EQ(storeAt(ini).lastUsedProfile(), "/p/a.tspr");
}

// Processes that save at once, each its own entry over a large file (the
// longer a save takes, the likelier two overlap): none is lost.
TEST(SettingsLock, ConcurrentSavesFromProcessesKeepEveryEntry)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    std::string big = "[Other]\n";
    for (int i = 0; i < 10000; ++i)
        big += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    constexpr int kProcesses = 3;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        spit(ini, big);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The store is made after the fork, so each child loads and saves by itself. Leaving
            // through _exit skips the destructor of dir, which would delete the folder the parent
            // and the other children are using.
            if (child == 0) {
                SettingsStore store = storeAt(ini);
                store.recentAdded(wxString::Format("/p/%d.tspr", p));
                ::_exit(store.save().saved ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::vector<wxString> recent = storeAt(ini).recentFiles();
        // The order depends on which child saved last, so it is taken out of the comparison.
        std::sort(recent.begin(), recent.end());
        EXPECT_EQ(recent, list({"/p/0.tspr", "/p/1.tspr", "/p/2.tspr"}));
    }
}

// A save killed between writing its temporary and renaming it leaves the
// temporary; the next save removes those of ours that are old enough to be
// no save in progress, and nothing else.
TEST(SettingsLock, StaleTemporariesOfAKilledSaveGoAtTheNextSave)
{
    const Folder dir;
    const fs::path ini = dir / "Tessarin.ini";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // The first two names fit the form of a temporary of Tessarin.ini: a dot, the file name, a dot
    // and six characters. The others each miss it in one way: seven characters, three, another
    // file's name, no leading dot.
    const char* const names[] = {".Tessarin.ini.Ab12Cd", ".Tessarin.ini.Xy98Zz", ".Tessarin.ini.toolong",
                                 ".Tessarin.ini.Ab1", ".Other.ini.Ab12Cd", "Tessarin.ini.Ab12Cd"};
    for (const char* name : names) {
        spit(dir / name, "partial");
        fs::last_write_time(dir / name, old);
    }
    spit(dir / ".Tessarin.ini.Fr3sh0", "a save in progress");
    // This name fits too, and its target is five minutes old, so following the link would make it
    // look stale.
    fs::create_symlink("Tessarin.ini.Ab12Cd", dir / ".Tessarin.ini.Ln12Ab");

    SettingsStore store = storeAt(ini);
    store.setLoadLastProfile(true);
    ASSERT_TRUE(store.save().saved);

    EXPECT_FALSE(fs::exists(dir / ".Tessarin.ini.Ab12Cd"));
    EXPECT_FALSE(fs::exists(dir / ".Tessarin.ini.Xy98Zz"));
    for (const char* kept : {".Tessarin.ini.toolong", ".Tessarin.ini.Ab1", ".Other.ini.Ab12Cd", "Tessarin.ini.Ab12Cd",
                             ".Tessarin.ini.Fr3sh0"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(dir / ".Tessarin.ini.Ln12Ab"));
}
