#pragma once
// Shared by the update check's tests: a stand-in browser, a stand-in for
// the world the worker resolves and pauses in, and a frame with no check of
// its own at start-up.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"

namespace testing_support {

// wxLaunchDefaultBrowser finds "xdg-open" on PATH; ours records the URL
// instead of opening anything.
class BrowserStandIn
{
public:
    static void install();
    static std::vector<std::string> launched();
    static void clear();
    // Waits a moment for a launch that may still be on its way.
    static std::vector<std::string> waitForLaunch(std::size_t count);
};

// Pauses last 2 ms instead of 2 s unless a test asks otherwise.
constexpr double kQuickPauses = 0.001;

// Resolves names the way a test says, records each pause as the worker
// asked for it and lets it last that times a scale, and counts the
// completion events that went to the window. Without a resolver of the
// test's own only loopback names are resolved, by the system's resolver:
// a test never makes the program look up any other host.
class StandInUpdateEnvironment : public UpdateCheckEnvironment
{
public:
    using Resolver = std::function<std::optional<UpdateEndpoint>(const wxString& host, unsigned short port)>;

    explicit StandInUpdateEnvironment(Resolver resolve = {}, double pauseScale = kQuickPauses);

    std::optional<UpdateEndpoint> resolve(const wxString& host, unsigned short port) override;
    bool pause(UpdateCheckLink& link, std::chrono::milliseconds duration) override;
    void completionPosted() override;

    std::vector<std::chrono::milliseconds> requestedPauses() const;
    int delivered() const;

private:
    const Resolver m_resolve;
    const double m_pauseScale;
    mutable std::mutex m_mutex;
    std::vector<std::chrono::milliseconds> m_pauses;
    int m_delivered = 0;
};

class UpdateFixture
{
public:
    explicit UpdateFixture(bool show = false);

    TessarinFrm& frame() { return m_frame.frame(); }
    FrameFixture& frameFixture() { return m_frame; }
    void pointAt(const std::string& server);
    // A fresh stand-in for the checks started from now on.
    std::shared_ptr<StandInUpdateEnvironment> useEnvironment(StandInUpdateEnvironment::Resolver resolve = {},
                                                             double pauseScale = kQuickPauses);
    std::shared_ptr<StandInUpdateEnvironment> environment() { return m_environment; }
    bool menuEnabled();
    // Starts a check, checks the item is off meanwhile, and waits for the
    // completion event to bring it back.
    void runCheck(bool silently);
    std::shared_ptr<UpdateCheckLink> link() { return TessarinFrmTestAccess::updateLink(frame()); }

private:
    FrameFixture m_frame;
    std::shared_ptr<StandInUpdateEnvironment> m_environment;
};

} // namespace testing_support
