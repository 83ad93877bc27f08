// The built program keeps its last profile from one run to the next: it
// reloads it at start, and writes the recent list when the user quits with
// Alt+F4.

#include <gtest/gtest.h>

#include "ProcessRunner.h"
#include "WindowDriver.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void spit(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class Persistence : public ::testing::Test
{
protected:
    Persistence()
    {
        std::string pattern = (fs::temp_directory_path() / "tessarin-e2e-persist-XXXXXX").string();
        m_dir = mkdtemp(pattern.data());
        fs::create_directory(m_dir / "profiles");
    }
    ~Persistence() override { fs::remove_all(m_dir); }

    fs::path ini() const { return m_dir / "Tessarin.ini"; }

    // Starts the program on this folder, waits for its window and quits
    // through the Exit accelerator, as a user would.
    e2e::RunResult runAndQuit(bool& windowShown)
    {
        e2e::RunOptions options;
        options.timeout = 20s;
        options.whileRunning = [&](pid_t pid) {
            const std::string id = e2e::waitForWindow(pid, ".*Tessarin", 10s);
            windowShown = !id.empty();
            // Through the server (XTEST), as a keyboard would: keys sent to
            // the window as synthetic events were lost by every second
            // program started on the same display.
            if (windowShown)
                e2e::shell("xdotool windowfocus --sync " + id + " key alt+F4");
        };
        return e2e::runProgram(
            {TESSARIN_BINARY, "-c", m_dir.string(), "-p", (m_dir / "profiles").string()}, options);
    }

    fs::path m_dir;
};

std::string settings(const std::string& lastUsed)
{
    return "[Settings]\nUpdateServer=127.0.0.1:1\nLoadLastProfile=1\nLastUsedProfile=" + lastUsed + "\n";
}

std::string emptyHistoryAfter(int first)
{
    std::string keys;
    for (int i = first; i <= 9; ++i)
        keys += "file" + std::to_string(i) + "=\n";
    return keys;
}

} // namespace

TEST_F(Persistence, LastProfileIsReloadedAndTheRecentListWrittenAtExit)
{
    const std::string profile = (m_dir / "profiles" / "demo.tspr").string();
    spit(profile, "[Bit0]\nLabel=ENABLE\n[Bit7]\nEnabled=false\n");
    spit(ini(), settings(profile));

    bool windowShown = false;
    const e2e::RunResult r = runAndQuit(windowShown);
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_FALSE(r.timedOut) << "Alt+F4 did not end the program";
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // The start-up reload is what put the profile into the list.
    EXPECT_EQ(e2e::readText(ini().string()),
              settings(profile) + "[RecentFiles]\nfile1=" + profile + "\n" + emptyHistoryAfter(2));
}

TEST_F(Persistence, MissingLastProfileStartsSilentlyAndKeepsTheSetting)
{
    const std::string missing = (m_dir / "profiles" / "gone.tspr").string();
    spit(ini(), settings(missing));

    bool windowShown = false;
    const e2e::RunResult r = runAndQuit(windowShown);
    ASSERT_TRUE(windowShown) << r.err;
    // A box at start would have taken the Alt+F4 and kept the program up.
    EXPECT_FALSE(r.timedOut) << "the program did not quit: a box in the way?";
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(e2e::readText(ini().string()), settings(missing) + "[RecentFiles]\n" + emptyHistoryAfter(1));
}

// Every change is saved as it happens, so a session that ends without a
// close (a signal, the display going away at logout, a crash) loses nothing.
// SIGKILL stands for the cases no handler can catch.
class PersistenceAcrossSignals : public Persistence, public ::testing::WithParamInterface<int>
{
};

TEST_P(PersistenceAcrossSignals, ChangesSurviveTheProcessBeingStopped)
{
    const std::string profile = (m_dir / "profiles" / "demo.tspr").string();
    spit(profile, "[Bit0]\nLabel=ENABLE\n");
    spit(ini(), settings(profile));

    bool windowShown = false;
    bool toggled = false;
    e2e::RunOptions options;
    options.timeout = 20s;
    options.whileRunning = [&](pid_t pid) {
        const std::string id = e2e::waitForWindow(pid, ".*Tessarin", 10s);
        windowShown = !id.empty();
        if (windowShown) {
            // File > Load Last Profile On Startup from the keyboard: F10 opens
            // the menu, the separator is skipped.
            e2e::shell("xdotool windowfocus --sync " + id + " key F10");
            usleep(300000);
            e2e::shell("xdotool key Down Down Down Return");
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!toggled && std::chrono::steady_clock::now() < deadline) {
                toggled = e2e::readText(ini().string()).find("LoadLastProfile=0") != std::string::npos;
                usleep(20000);
            }
        }
        kill(pid, GetParam());
    };
    const e2e::RunResult r = e2e::runProgram(
        {TESSARIN_BINARY, "-c", m_dir.string(), "-p", (m_dir / "profiles").string()}, options);
    ASSERT_TRUE(windowShown) << r.err;
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(toggled) << "the check item's change did not reach the file";
    const std::string text = e2e::readText(ini().string());
    EXPECT_NE(text.find("LoadLastProfile=0\n"), std::string::npos) << text;
    // The start-up reload put the profile at the top of the recent list.
    EXPECT_NE(text.find("[RecentFiles]\nfile1=" + profile + "\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, PersistenceAcrossSignals, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// Three windows on one settings folder, started together, each with its own
// profile: every one of the three ends up in the recent list. The settings
// file holds 10,000 other keys, so each save takes long enough for the saves
// to overlap; each is then closed as a window manager closes it.
TEST_F(Persistence, ThreeWindowsOnOneFolderKeepEveryRecentEntry)
{
    std::string big = "[Settings]\nCheckForUpdatesOnStartup=0\nUpdateServer=127.0.0.1:1\n[Other]\n";
    for (int i = 0; i < 10000; ++i)
        big += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    spit(ini(), big);

    constexpr int kWindows = 3;
    std::vector<std::string> profiles;
    std::vector<pid_t> pids;
    for (int i = 0; i < kWindows; ++i) {
        profiles.push_back((m_dir / "profiles" / ("p" + std::to_string(i) + ".tspr")).string());
        spit(profiles.back(), "[Bit" + std::to_string(i) + "]\nLabel=P" + std::to_string(i) + "\n");
    }
    for (int i = 0; i < kWindows; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string config = m_dir.string();
            const std::string profileFolder = (m_dir / "profiles").string();
            execl(TESSARIN_BINARY, TESSARIN_BINARY, "-c", config.c_str(), "-p", profileFolder.c_str(),
                  profiles[static_cast<std::size_t>(i)].c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        pids.push_back(pid);
    }
    // Each window names its profile once loaded, which comes after the
    // window shows; a close before that would leave nothing to keep.
    std::vector<std::string> windows;
    for (std::size_t i = 0; i < pids.size(); ++i)
        windows.push_back(e2e::waitForWindow(pids[i], "p" + std::to_string(i) + " .*Tessarin", 20s));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_FALSE(windows[i].empty()) << "window " << i << " did not show";
        if (!windows[i].empty())
            e2e::requestClose(windows[i]);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
            usleep(20000);
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "a window did not close";
        }
    }

    const std::string text = e2e::readText(ini().string());
    for (const std::string& profile : profiles)
        EXPECT_NE(text.find("=" + profile + "\n"), std::string::npos) << profile << " was lost";
    EXPECT_NE(text.find("key9999=value 9999\n"), std::string::npos);
}
