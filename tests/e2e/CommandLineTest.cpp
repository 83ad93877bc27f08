// The built program started as a user starts it: its command line, its
// exit statuses and the folders it settles on.

#include <gtest/gtest.h>

#include "ProcessRunner.h"
#include "WindowDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A copy of the program in a folder of its own, so its default settings
// and profile folders land somewhere we can inspect and throw away.
class ProgramCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tessarin-e2e-XXXXXX";
        root = mkdtemp(pattern);
        binDir = root / "bin";
        fs::create_directories(binDir);
        program = binDir / "tessarin";
        fs::copy_file(TESSARIN_BINARY, program);
        // Keep the silent update check on this machine.
        std::ofstream(binDir / "Tessarin.ini") << "[Settings]\nUpdateServer=127.0.0.1:1\n";
    }
    void TearDown() override
    {
        e2e::shell("chmod -R u+rwx '" + root.string() + "'");
        fs::remove_all(root);
    }

    // Starts the program, waits for its window, closes it as the close box does.
    e2e::RunResult startAndClose(std::vector<std::string> args)
    {
        args.insert(args.begin(), program.string());
        e2e::RunOptions options;
        options.whileRunning = [&](pid_t pid) {
            const std::string id = e2e::waitForWindow(pid, "Tessarin", 10s);
            windowShown = !id.empty();
            if (windowShown)
                e2e::requestClose(id);
        };
        return e2e::runProgram(args, options);
    }

    e2e::RunResult startWithoutWindow(std::vector<std::string> args)
    {
        args.insert(args.begin(), program.string());
        e2e::RunOptions options;
        options.timeout = 5s;
        // Must not need a display at all.
        options.env["DISPLAY"] = "";
        return e2e::runProgram(args, options);
    }

    fs::path root, binDir, program;
    bool windowShown = false;
};

} // namespace

TEST_F(ProgramCopy, HelpAndBadUsageExitWithoutAWindow)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* text; // on stdout when asked for (status 0), else on stderr
    };
    const Case cases[] = {
        {{"--help"}, 0, "--profilepath"},
        {{"-h"}, 0, "Displays help on the command line parameters"},
        {{"-x"}, 2, "Unknown option"},
        {{"--frobnicate"}, 2, "Unknown long option"},
        {{"-p"}, 2, "Option 'p' requires a value"},
        {{"-pdir"}, 2, "Separator expected after the option 'p'."},
        {{"extra"}, 2, "'extra': no such file"},
        {{"/p", "dir"}, 2, "Unexpected parameter"},
        {{"-c"}, 2, "requires a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const e2e::RunResult r = startWithoutWindow(c.args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitStatus, c.status);
        const std::string& shown = c.status == 0 ? r.out : r.err;
        const std::string& quiet = c.status == 0 ? r.err : r.out;
        EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
        EXPECT_TRUE(quiet.empty()) << quiet;
    }
    // The version the build was configured with, and nothing else.
    const e2e::RunResult version = startWithoutWindow({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "Tessarin " TESSARIN_PROJECT_VERSION "\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
    EXPECT_FALSE(fs::exists(binDir / "profiles")) << "no start-up work before the command line is accepted";
}

TEST_F(ProgramCopy, DefaultsLiveBesideTheProgram)
{
    const e2e::RunResult r = startAndClose({});
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(binDir / "profiles"));
    const std::string text = e2e::readText((binDir / "Tessarin.ini").string());
    EXPECT_NE(text.find("[RecentFiles]"), std::string::npos) << text;
}

TEST_F(ProgramCopy, OptionsTakeFoldersVerbatim)
{
    const fs::path config = root / "conf";
    fs::create_directories(config);
    std::ofstream(config / "Tessarin.ini") << "[Settings]\nUpdateServer=127.0.0.1:1\n";

    // "=" as separator, and a profile folder whose parent exists.
    const e2e::RunResult r =
        startAndClose({"--profilepath=" + (root / "mine").string(), "-c", config.string()});
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_TRUE(fs::is_directory(root / "mine"));
    EXPECT_FALSE(fs::exists(binDir / "profiles")) << "-p replaces the default folder";
    const std::string text = e2e::readText((config / "Tessarin.ini").string());
    EXPECT_NE(text.find("[RecentFiles]"), std::string::npos) << "settings written to the -c folder";

    // A configuration folder that does not exist is made, like the profile
    // folder (last component only), so the settings have somewhere to go.
    const e2e::RunResult missing = startAndClose({"-c", (root / "nowhere").string()});
    ASSERT_TRUE(windowShown) << missing.err;
    EXPECT_EQ(missing.exitStatus, 0);
    EXPECT_TRUE(fs::exists(root / "nowhere" / "Tessarin.ini"));
}

TEST_F(ProgramCopy, FolderOptionsThatNameNoFolderAreBadUsage)
{
    std::ofstream(root / "a-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        const char* inStderr;
    };
    const Case cases[] = {
        {{"-c", ""}, "needs a folder name"},
        {{"--configpath="}, "needs a folder name"},
        {{"-p", ""}, "needs a folder name"},
        {{"-c", (root / "a-file").string()}, "is not a folder"},
        // Linux names are bytes; the toolkit cannot carry this one as text.
        {{"-c", (root / "caf\xE9").string()}, "not valid UTF-8"},
        {{"-p", "\xFF"}, "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const e2e::RunResult r = startWithoutWindow(c.args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_NE(r.err.find(c.inStderr), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists("/Tessarin.ini"));
    EXPECT_FALSE(fs::exists(binDir / "profiles")) << "no start-up work before the command line is accepted";
}

TEST_F(ProgramCopy, StartsWhenTheProfileFolderCannotBeMade)
{
    // Only the last component is created: a missing parent makes it fail.
    const e2e::RunResult r = startAndClose({"-p", (root / "no" / "such" / "folder").string()});
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_FALSE(fs::exists(root / "no"));
    EXPECT_EQ(r.err.find("rror"), std::string::npos) << "silently: " << r.err;
}

TEST_F(ProgramCopy, AnUnwritableProgramFolderKeepsSettingsInTheUsersFolders)
{
    const fs::path home = root / "home";
    fs::create_directories(home);
    fs::remove(binDir / "Tessarin.ini");
    // The user's settings must exist before the first start to keep the
    // update check on this machine; the folder itself is the program's to make.
    const fs::path userConfig = home / "cfg" / "tessarin";
    fs::create_directories(userConfig);
    std::ofstream(userConfig / "Tessarin.ini") << "[Settings]\nUpdateServer=127.0.0.1:1\n";

    // Read-only in a way that holds for root too: the immutable attribute.
    const bool root_ = geteuid() == 0;
    const std::string lock = root_ ? "chattr +i '" : "chmod a-w '";
    const std::string unlock = root_ ? "chattr -i '" : "chmod u+w '";
    ASSERT_EQ(e2e::shell(lock + binDir.string() + "'"), 0);

    e2e::RunOptions options;
    options.env["HOME"] = home.string();
    options.env["XDG_CONFIG_HOME"] = (home / "cfg").string();
    options.env["XDG_DATA_HOME"] = "relative/is/ignored";
    options.whileRunning = [&](pid_t pid) {
        const std::string id = e2e::waitForWindow(pid, "Tessarin", 10s);
        windowShown = !id.empty();
        if (windowShown)
            e2e::requestClose(id);
    };
    const e2e::RunResult r = e2e::runProgram({program.string()}, options);
    e2e::shell(unlock + binDir.string() + "'");

    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(home / ".local/share/tessarin/profiles"));
    EXPECT_FALSE(fs::exists(binDir / "profiles"));
    EXPECT_FALSE(fs::exists(binDir / "Tessarin.ini"));
    const std::string text = e2e::readText((userConfig / "Tessarin.ini").string());
    EXPECT_NE(text.find("[RecentFiles]"), std::string::npos) << "settings saved at close: " << text;
}

// A profile named on the command line, as a file manager passes it.
TEST_F(ProgramCopy, OpensTheProfileItIsGiven)
{
    const fs::path work = root / "work";
    fs::create_directories(work);
    std::ofstream(work / "led.tspr") << "[Bit0]\nLabel=READY\n";

    // Named relative to the folder it was typed in, kept as a full path:
    // the next start runs elsewhere.
    const fs::path expected = work / "led.tspr";
    const fs::path ini = binDir / "Tessarin.ini";
    bool loaded = false;
    e2e::RunOptions options;
    options.workDir = work.string();
    options.whileRunning = [&](pid_t pid) {
        // The title may already name the profile.
        const std::string id = e2e::waitForWindow(pid, ".*Tessarin", 10s);
        windowShown = !id.empty();
        // A load writes the settings at once.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (windowShown && !loaded && std::chrono::steady_clock::now() < deadline) {
            loaded = e2e::readText(ini.string()).find("LastUsedProfile=" + expected.string() + "\n") !=
                     std::string::npos;
            std::this_thread::sleep_for(20ms);
        }
        if (windowShown)
            e2e::requestClose(id);
    };
    const e2e::RunResult r = e2e::runProgram({program.string(), "led.tspr"}, options);
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(loaded) << e2e::readText(ini.string());
    EXPECT_NE(e2e::readText(ini.string()).find("file1=" + expected.string() + "\n"), std::string::npos)
        << "in the recent list like a profile chosen in the dialog";
}

TEST_F(ProgramCopy, AnythingButOneProfileFileIsBadUsage)
{
    std::ofstream(root / "a.tspr") << "[Bit0]\nLabel=A\n";
    std::ofstream(root / "b.tspr") << "[Bit0]\nLabel=B\n";
    const std::string a = (root / "a.tspr").string();
    struct Case {
        std::vector<std::string> args;
        const char* inStderr;
    };
    const Case cases[] = {
        {{a, (root / "b.tspr").string()}, "Unexpected parameter"},
        {{(root / "gone.tspr").string()}, "gone.tspr': no such file"},
        {{root.string()}, "is a folder, not a profile"},
        {{""}, "the profile name is empty"},
        {{"/dev/null"}, "is not a regular file"},
        // The folder options are still checked when a profile is given.
        {{"-c", "", a}, "needs a folder name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const e2e::RunResult r = startWithoutWindow(c.args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_NE(r.err.find(c.inStderr), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    if (geteuid() != 0) {
        fs::permissions(root / "b.tspr", fs::perms::none);
        const e2e::RunResult r = startWithoutWindow({(root / "b.tspr").string()});
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(binDir / "profiles")) << "no start-up work before the command line is accepted";
}
