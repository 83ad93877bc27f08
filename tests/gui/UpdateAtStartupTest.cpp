// Whether the program asks its update server when it starts: the build's
// choice, which the CheckForUpdatesOnStartup setting overrides either way.
// The menu command checks in every case.

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "Tessarin_private.h"
#include "UpdateTestSupport.h"

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

// A frame whose settings point the update check at SERVER, plus LINES
// under [Settings]. The start-up check, if any, runs with real pauses.
class StartingFrame
{
public:
    StartingFrame(const LoopbackHttpServer& server, const std::string& lines)
    {
        m_dir.write("Tessarin.ini", "[Settings]\nUpdateServer=" + server.address() + "\n" + lines);
        m_frame = new TessarinFrm(m_dir.file("profiles"), m_dir.path(), nullptr);
    }
    ~StartingFrame()
    {
        if (m_frame) {
            m_frame->Destroy();
            pumpUntil([&] { return !m_frame; });
        }
    }
    StartingFrame(const StartingFrame&) = delete;
    StartingFrame& operator=(const StartingFrame&) = delete;

    TessarinFrm& frame() { return *m_frame; }
    bool menuEnabled()
    {
        return TessarinFrmTestAccess::menuBar(frame())->IsEnabled(TessarinFrm::ID_MNU_CHECKFORUPDATES_1203);
    }

private:
    TempDir m_dir;
    wxWeakRef<TessarinFrm> m_frame;
};

TEST(UpdateAtStartupTest, SettingOverridesTheBuildEitherWayAndTheMenuAlwaysChecks)
{
    const bool buildDefault = TESSARIN_CHECK_UPDATES_AT_START != 0;
    struct Case {
        const char* lines;
        bool asksAtStart;
    };
    const Case cases[] = {
        {"CheckForUpdatesOnStartup=0\n", false},
        {"CheckForUpdatesOnStartup=1\n", true},
        {"", buildDefault},
        {"CheckForUpdatesOnStartup=yes\n", buildDefault}, // neither 1 nor 0
    };
    BrowserStandIn::install();
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.lines ? c.lines : "no setting");
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Respond,
                                  LoopbackHttpServer::reply(200, "OK", std::string("Tessarin=") + PRODUCT_VERSION + "\n"));
        DialogScript dialogs;
        dialogs.then(wxID_OK);
        StartingFrame fx(server, c.lines);

        if (c.asksAtStart) {
            EXPECT_FALSE(fx.menuEnabled()) << "a check runs from the constructor on";
            EXPECT_TRUE(pumpUntil([&] { return server.requests().size() == 1; }));
        } else {
            EXPECT_TRUE(fx.menuEnabled()) << "no check was started";
            // Long enough for a check that had started to reach a loopback server.
            pumpFor(300ms);
            EXPECT_TRUE(server.requests().empty());
        }
        // Only the pauses of the check at start-up are real (its final one
        // is waited out here); those of the menu's check are not.
        TessarinFrmTestAccess::setUpdateEnvironment(fx.frame(), std::make_shared<StandInUpdateEnvironment>());
        ASSERT_TRUE(pumpUntil([&] { return fx.menuEnabled(); }, 15s));
        EXPECT_TRUE(dialogs.shown().empty()) << "the start-up check is silent";

        const std::size_t before = server.requests().size();
        sendMenu(fx.frame(), TessarinFrm::ID_MNU_CHECKFORUPDATES_1203);
        EXPECT_FALSE(fx.menuEnabled());
        ASSERT_TRUE(pumpUntil([&] { return fx.menuEnabled(); }));
        EXPECT_EQ(server.requests().size(), before + 1);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "No New Updates");
    }
}

} // namespace
