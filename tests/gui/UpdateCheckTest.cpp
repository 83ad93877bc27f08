// The update check against a real HTTP server on this machine: what the user
// is told, when, and what the browser is asked to open.

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "UpdateTestSupport.h"

#include <wx/log.h>

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

const std::string kQuestion12 = "Tessarin 1.2.0 is now available to download.\n"
                                "Would you like to go to the website to download it now?";

struct ExpectedBox {
    const char* caption; // nullptr: no box at all
    std::string text;
    long style;
};

const ExpectedBox kFailed{"Version Check Failed",
                          "An error occurred accessing the version database.\nPlease try again.",
                          wxOK | wxICON_ERROR};
const ExpectedBox kError{"Error", "Unable to access the update database.\n Please try again.",
                         wxOK | wxICON_ERROR};
const ExpectedBox kNoNew{"No New Updates", "No new versions available.", wxOK};
const ExpectedBox kNewVersion{"Download New Version?", kQuestion12, wxYES_NO | wxICON_EXCLAMATION};

const std::string kNewer = "Tessarin=6.6.6\n";

struct ServerCase {
    const char* name;
    std::string reply; // empty: nobody listens
    ExpectedBox interactive;
    bool silentAsks; // only a new version speaks in a silent check
};

std::string oversized()
{
    // A product line up front, so only the size can make this a failure.
    std::string body = "Tessarin=1.2.0\n";
    while (body.size() <= 64 * 1024)
        body += "padding line of a body far larger than any version database\n";
    return LoopbackHttpServer::reply(200, "OK", body);
}

std::vector<ServerCase> serverCases()
{
    using S = LoopbackHttpServer;
    return {
        {"new version", S::reply(200, "OK", "Tessarin=1.2.0\n"), kNewVersion, true},
        {"running version", S::reply(200, "OK", "Other=3.0\n\nTessarin=1.1.0\n"), kNoNew, false},
        {"lower version", S::reply(200, "OK", "Tessarin=1.0.0\n"),
         {kNewVersion.caption,
          "Tessarin 1.0.0 is now available to download.\n"
          "Would you like to go to the website to download it now?",
          kNewVersion.style},
         true},
        // The CR of a CR LF file stays in the version, which is then no
        // version at all.
        {"CR LF", S::reply(200, "OK", "Tessarin=1.1.0\r\n"), kError, false},
        {"version with a NUL", S::reply(200, "OK", std::string("Tessarin=1.2\0.0\n", 16)), kError, false},
        {"60 KB version", S::reply(200, "OK", "Tessarin=" + std::string(60 * 1024, '9') + "\n"), kError, false},
        {"no length header", "HTTP/1.0 200 OK\r\n\r\nTessarin=1.1.0\n", kNoNew, false},
        {"no reason phrase", "HTTP/1.0 200\r\n\r\nTessarin=1.1.0\n", kNoNew, false},
        // Only a 200 carries the database, whatever another status's body says.
        {"301", S::reply(301, "Moved Permanently", kNewer, "Location: http://127.0.0.1:1/\r\n"), kFailed,
         false},
        {"302", S::reply(302, "Found", kNewer, "Location: http://127.0.0.1:1/\r\n"), kFailed, false},
        {"206", S::reply(206, "Partial Content", kNewer), kFailed, false},
        {"404", S::reply(404, "Not Found", kNewer), kFailed, false},
        {"500", S::reply(500, "Internal Server Error", kNewer), kFailed, false},
        {"2000 is no 200", "HTTP/1.0 2000 OK\r\n\r\n" + kNewer, kFailed, false},
        {"no product line", S::reply(200, "OK", "Tessarina=1.2.0\nOther=1.0\n"), kError, false},
        {"empty body", S::reply(200, "OK", ""), kError, false},
        {"invalid UTF-8", S::reply(200, "OK", "Tessarin=1.2.0\xff\xfe\n"), kError, false},
        {"oversized body", oversized(), kFailed, false},
        {"refused", "", kFailed, false},
    };
}

void expectBox(const DialogScript& dialogs, const ExpectedBox& box)
{
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ShownDialog& shown = dialogs.shown().front();
    EXPECT_EQ(shown.kind, "message");
    EXPECT_EQ(shown.title, box.caption);
    EXPECT_EQ(shown.message.utf8_string(), box.text);
    EXPECT_EQ(shown.style & (wxOK | wxYES_NO | wxCANCEL | wxICON_MASK), box.style);
}

// Each server answer, in an interactive and in a silent check: the box, and
// the steps every check ends with (the final pause, one completion event).
TEST(UpdateCheckTest, EachServerAnswerGivesItsBox)
{
    for (const bool silently : {false, true}) {
        for (const ServerCase& c : serverCases()) {
            SCOPED_TRACE(std::string(c.name) + (silently ? " (silent)" : " (interactive)"));
            UpdateFixture fx;
            std::unique_ptr<LoopbackHttpServer> server;
            if (c.reply.empty())
                fx.pointAt("127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()));
            else {
                server = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Mode::Respond, c.reply);
                fx.pointAt(server->address());
            }
            const bool asks = !silently || c.silentAsks;
            DialogScript dialogs;
            if (asks)
                dialogs.then(c.interactive.style & wxYES_NO ? wxID_NO : wxID_OK);

            fx.runCheck(silently);

            if (asks)
                expectBox(dialogs, c.interactive);
            else
                EXPECT_TRUE(dialogs.shown().empty());
            if (server) {
                ASSERT_EQ(server->requests().size(), 1u);
                EXPECT_EQ(server->requests()[0].rfind("GET /versionDB.txt HTTP/1.", 0), 0u)
                    << server->requests()[0];
            }
            EXPECT_EQ(fx.environment()->requestedPauses(), std::vector<std::chrono::milliseconds>{2000ms});
            EXPECT_EQ(fx.environment()->delivered(), 1);
            EXPECT_TRUE(BrowserStandIn::launched().empty()); // No was the answer
        }
    }
}

// Yes opens the product page without the trailing slash, on the server
// the setting names, and only after the box has been answered.
TEST(UpdateCheckTest, YesOpensTheProductPage)
{
    for (const bool silently : {false, true}) {
        SCOPED_TRACE(silently ? "silent" : "interactive");
        UpdateFixture fx;
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Respond,
                                  LoopbackHttpServer::reply(200, "OK", "Tessarin=1.2.0\n"));
        fx.pointAt(server.address());
        DialogScript dialogs;
        dialogs.then(wxID_YES);
        fx.runCheck(silently);
        expectBox(dialogs, kNewVersion);
        EXPECT_EQ(BrowserStandIn::waitForLaunch(1),
                  std::vector<std::string>{"http://" + server.address() + "/software/tessarin"});
    }
}

// A name that never resolves: 15 attempts, a 2 s pause after each, then the
// request fails. A resolver that comes back on the 4th attempt stops the
// retries there. The real resolver is never asked.
TEST(UpdateCheckTest, RetriesTheConnectionFifteenTimes)
{
    struct Case {
        const char* name;
        int failures;
        size_t pauses;
        bool failed;
    };
    for (const Case c : {Case{"never resolves", 1000, 16, true}, Case{"resolves late", 3, 4, false}}) {
        SCOPED_TRACE(c.name);
        UpdateFixture fx;
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Respond,
                                  LoopbackHttpServer::reply(200, "OK", "Tessarin=1.1.0\n"));
        auto attempts = std::make_shared<std::vector<std::string>>();
        fx.useEnvironment([attempts, failures = c.failures, port = server.port()](
                              const wxString& host, unsigned short) -> std::optional<UpdateEndpoint> {
            attempts->push_back(host.utf8_string());
            if (static_cast<int>(attempts->size()) <= failures)
                return std::nullopt;
            return UpdateEndpoint{"127.0.0.1", port};
        });
        fx.pointAt("updates.invalid");
        DialogScript dialogs;
        dialogs.then(wxID_OK);

        fx.runCheck(false);

        expectBox(dialogs, c.failed ? kFailed : kNoNew);
        EXPECT_EQ(attempts->size(), c.failed ? 15u : 4u);
        EXPECT_EQ(attempts->front(), "updates.invalid");
        EXPECT_EQ(fx.environment()->requestedPauses(),
                  std::vector<std::chrono::milliseconds>(c.pauses, 2000ms));
        EXPECT_EQ(server.requests().size(), c.failed ? 0u : 1u);
    }
}

// An unusable setting contacts nothing and says why, rather than sending the
// check somewhere the user did not name. Under the program's own log target
// that is one box, from the menu as at start-up: the one naming the setting,
// without the failure box beside it.
TEST(UpdateCheckTest, UnusableServerSettingContactsNothingAndShowsOneBox)
{
    for (const bool silently : {true, false}) {
        SCOPED_TRACE(silently ? "silent" : "interactive");
        UpdateFixture fx;
        auto attempts = std::make_shared<int>(0);
        fx.useEnvironment([attempts](const wxString&, unsigned short) -> std::optional<UpdateEndpoint> {
            ++*attempts;
            return std::nullopt;
        });
        fx.pointAt("evil host\" --flag");
        DialogScript dialogs;
        dialogs.then(wxID_OK).then(wxID_OK); // room for the box too many

        wxLog* const previous = wxLog::SetActiveTarget(new wxLogGui);
        fx.runCheck(silently);
        pumpFor(200ms);
        wxLog::FlushActive();
        delete wxLog::SetActiveTarget(previous);

        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].message.Find("UpdateServer=\"evil host\" --flag\" is not a host name"),
                  wxNOT_FOUND)
            << dialogs.shown()[0].message;
        EXPECT_EQ(*attempts, 0);
        EXPECT_EQ(fx.environment()->delivered(), 1);
    }
}

// The setting is read, never written: the settings group the test wrote
// comes back as it was (the recent list follows it).
TEST(UpdateCheckTest, ServerSettingIsOnlyRead)
{
    // The settings name 127.0.0.1:1 and win over the environment.
    wxString environment;
    const bool hadEnvironment = wxGetEnv("TESSARIN_UPDATE_SERVER", &environment);
    wxSetEnv("TESSARIN_UPDATE_SERVER", "127.0.0.1:7");
    auto fx = std::make_unique<UpdateFixture>();
    const std::string before = readFile(fx->frameFixture().iniPath());
    EXPECT_EQ(TessarinFrmTestAccess::updateServer(fx->frame()), "127.0.0.1:1");
    if (hadEnvironment)
        wxSetEnv("TESSARIN_UPDATE_SERVER", environment);
    else
        wxUnsetEnv("TESSARIN_UPDATE_SERVER");
    fx->frameFixture().closeAndWait();
    const std::string after = readFile(fx->frameFixture().iniPath());
    EXPECT_EQ(after.substr(0, after.find("[RecentFiles]")), before);
}

} // namespace
