// Closing the main window while a check runs, in each of its phases: the
// worker must stop without touching the window, and the program must end
// at once.

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "TestVersions.h"
#include "UpdateTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/utils.h>

extern char** environ;

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

enum class Phase { Resolving, BetweenAttempts, Downloading, BoxOpen, FinalPause };

const char* phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Resolving: return "resolving";
    case Phase::BetweenAttempts: return "between attempts";
    case Phase::Downloading: return "downloading";
    case Phase::BoxOpen: return "box open";
    case Phase::FinalPause: return "final pause";
    }
    return "?";
}

constexpr Phase kPhases[] = {Phase::Resolving, Phase::BetweenAttempts, Phase::Downloading,
                             Phase::BoxOpen, Phase::FinalPause};

// Pauses that would outlast every wait of these tests unless the close cuts them.
constexpr double kEndlessPauses = 60.0;

// Sees the update box open and close without answering it, so the box
// really runs its loop.
class BoxWatch : public wxModalDialogHook
{
public:
    BoxWatch() { Register(); }
    ~BoxWatch() override { Unregister(); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;
    bool open() const { return m_open > 0; }

protected:
    int Enter(wxDialog*) override
    {
        ++m_open;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --m_open; }

private:
    int m_open = 0;
};

// Starts a check and brings it into the phase. The things the worker is
// blocked on stay alive with the worker (shared), never with the test.
class PhaseSetup
{
public:
    PhaseSetup(UpdateFixture& fx, Phase phase)
    {
        StandInUpdateEnvironment::Resolver resolve;
        switch (phase) {
        case Phase::Resolving:
            resolve = [entered = m_entered](const wxString&, unsigned short) -> std::optional<UpdateEndpoint> {
                *entered = true;
                std::this_thread::sleep_for(1500ms); // a resolver taking its time
                return std::nullopt;
            };
            break;
        case Phase::BetweenAttempts:
            resolve = [](const wxString&, unsigned short) -> std::optional<UpdateEndpoint> {
                return std::nullopt;
            };
            break;
        case Phase::Downloading:
            m_server = std::make_unique<LoopbackHttpServer>(
                LoopbackHttpServer::Mode::StallAfterHeaders,
                "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nTessarin=");
            break;
        case Phase::BoxOpen:
            m_server = std::make_unique<LoopbackHttpServer>(
                LoopbackHttpServer::Mode::Respond, LoopbackHttpServer::reply(200, "OK", "Tessarin=" + test_versions::kNewer + "\n"));
            break;
        case Phase::FinalPause:
            break; // 127.0.0.1:1 refuses; a silent check goes straight to its pause
        }
        m_environment = fx.useEnvironment(resolve, kEndlessPauses);
        if (m_server)
            fx.pointAt(m_server->address());
        TessarinFrmTestAccess::checkForUpdates(fx.frame(), phase != Phase::BoxOpen);
        m_link = fx.link();
        m_reached = [this, phase] {
            const auto link = m_link.lock();
            switch (phase) {
            case Phase::Resolving: return m_entered->load();
            case Phase::Downloading: return !m_server->requests().empty();
            case Phase::BoxOpen: return link && m_box.open();
            default: return link && !m_environment->requestedPauses().empty();
            }
        };
    }

    bool reached() const { return m_reached(); }
    std::shared_ptr<UpdateCheckLink> link() const { return m_link.lock(); }
    const StandInUpdateEnvironment& environment() const { return *m_environment; }
    bool boxOpen() const { return m_box.open(); }
    LoopbackHttpServer* server() { return m_server.get(); }

private:
    std::shared_ptr<std::atomic<bool>> m_entered = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::shared_ptr<StandInUpdateEnvironment> m_environment;
    BoxWatch m_box;
    std::weak_ptr<UpdateCheckLink> m_link; // a share would keep the worker's count up
    std::function<bool()> m_reached;
};

// The box runs its own loop, so the close has to come from inside it.
class CloseWhenReached : public wxTimer
{
public:
    CloseWhenReached(const PhaseSetup& setup, TessarinFrm& frame, bool viaCloseRequest)
        : m_setup(setup), m_frame(&frame), m_viaClose(viaCloseRequest)
    {
        Start(5);
    }
    bool fired() const { return m_fired; }

    void Notify() override
    {
        if (m_fired || !m_setup.reached())
            return;
        m_fired = true;
        Stop();
        if (m_viaClose)
            m_frame->Close();
        else
            m_frame->Destroy();
    }

private:
    const PhaseSetup& m_setup;
    TessarinFrm* m_frame;
    bool m_viaClose;
    bool m_fired = false;
};

// In every phase, by the close box and by plain destruction: the frame goes,
// the worker ends soon after without posting or showing anything, and no
// browser starts.
TEST(UpdateCloseTest, ClosingInEveryPhaseLeavesTheWindowAlone)
{
    for (const bool viaClose : {true, false}) {
        for (const Phase phase : kPhases) {
            SCOPED_TRACE(std::string(phaseName(phase)) + (viaClose ? ", close box" : ", destroyed"));
            UpdateFixture fx(true);
            PhaseSetup setup(fx, phase);
            const std::shared_ptr<UpdateCheckLink> link = setup.link();
            std::unique_ptr<DialogScript> dialogs;
            if (phase != Phase::BoxOpen)
                dialogs = std::make_unique<DialogScript>(); // any box would be a fault
            wxWeakRef<TessarinFrm> frame(&fx.frame());
            {
                CloseWhenReached closer(setup, fx.frame(), viaClose);
                ASSERT_TRUE(pumpUntil([&] { return closer.fired(); }, 10s));
            }
            ASSERT_TRUE(pumpUntil([&] { return !frame; }));
            if (setup.server())
                setup.server()->release();
            // The worker holds the only other share of the link until it ends.
            EXPECT_TRUE(pumpUntil([&] { return link.use_count() == 1; }, 10s));
            EXPECT_EQ(setup.environment().delivered(), 0);
            EXPECT_FALSE(setup.boxOpen());
            if (dialogs) {
                EXPECT_TRUE(dialogs->shown().empty());
            }
            pumpFor(50ms);
            EXPECT_TRUE(BrowserStandIn::launched().empty());
        }
    }
}

// The process side: a child runs one phase and closes its window; the
// parent sees it gone long before the server's pauses could end, so the
// exit cannot have waited for the worker. How long it takes is the bench's.
const char* kChildPhaseVariable = "TESSARIN_TEST_CLOSE_PHASE";

TEST(UpdateCloseTest, DISABLED_ChildClosesInPhase)
{
    wxString phaseText;
    ASSERT_TRUE(wxGetEnv(kChildPhaseVariable, &phaseText));
    const auto phase = static_cast<Phase>(wxAtoi(phaseText));
    // Everything the worker may still hold at exit is deliberately leaked.
    auto* fx = new UpdateFixture(true);
    auto* setup = new PhaseSetup(*fx, phase);
    CloseWhenReached closer(*setup, fx->frame(), true);
    ASSERT_TRUE(pumpUntil([&] { return closer.fired(); }, 10s));
    pumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2s);
    // Only the worker holds the link once the window is gone. Where the worker
    // is stuck in a slow resolver it cannot have ended yet, so a link still
    // there shows that closing did not wait for it. A stalled download shows
    // nothing here: it looks at the link every 100 ms and may well have
    // ended by the time a loaded machine has taken the window down.
    if (phase == Phase::Resolving) {
        EXPECT_TRUE(setup->link()) << "closing waited for the worker";
    }
}

TEST(UpdateCloseTest, ProcessEndsPromptlyInEveryPhase)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    TempDir dir;
    for (const Phase phase : kPhases) {
        SCOPED_TRACE(phaseName(phase));
        wxSetEnv(kChildPhaseVariable, wxString::Format("%d", static_cast<int>(phase)));
        std::string filter = "--gtest_filter=UpdateCloseTest.DISABLED_ChildClosesInPhase";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self, filter.data(), disabled.data(), nullptr};
        const wxString log = dir.file(wxString::Format("child%d.log", static_cast<int>(phase)));
        posix_spawn_file_actions_t output;
        posix_spawn_file_actions_init(&output);
        posix_spawn_file_actions_addopen(&output, 1, log.utf8_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&output, 1, 2);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &output, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&output);
        ASSERT_EQ(spawned, 0);
        int status = -1;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "the child hung";
            }
            std::this_thread::sleep_for(1ms);
        }
        wxUnsetEnv(kChildPhaseVariable);
        ASSERT_TRUE(WIFEXITED(status)) << "child died of signal " << WTERMSIG(status) << "\n"
                                       << readFile(log);
        EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(log);
    }
}

} // namespace
