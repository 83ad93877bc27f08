#pragma once
// Shared by the update check's tests: a stand-in browser and a frame whose
// start-up check has already finished.

#include <memory>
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

class UpdateFixture
{
public:
    explicit UpdateFixture(bool show = false);

    TessarinFrm& frame() { return m_frame.frame(); }
    FrameFixture& frameFixture() { return m_frame; }
    void pointAt(const std::string& server);
    void setOptions(const UpdateCheckOptions& options);
    bool menuEnabled();
    // Starts a check, checks the item is off meanwhile, and waits for the
    // completion event to bring it back.
    void runCheck(bool silently);
    std::shared_ptr<UpdateCheckLink> link() { return TessarinFrmTestAccess::updateLink(frame()); }

private:
    FrameFixture m_frame;
};

} // namespace testing_support
