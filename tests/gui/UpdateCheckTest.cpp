// The update check against a real HTTP server on this machine: what the user
// is told, when, and what the browser is asked to open.

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "TestVersions.h"
#include "UpdateTestSupport.h"

#include <wx/log.h>

using namespace testing_support;
using namespace std::chrono_literals;
using test_versions::kRunning;
// Another version than this build's; kNewer below is a body listing one.
const std::string& kNewerVersion = test_versions::kNewer;

namespace {

const std::string kQuestionNewer = "Tessarin " + kNewerVersion + " is now available to download.\n"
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
const ExpectedBox kNewVersion{"Download New Version?", kQuestionNewer, wxYES_NO | wxICON_EXCLAMATION};

// A failure box with the reason below its text; "{server}" stands for the
// address the check was sent to.
ExpectedBox withReason(ExpectedBox box, const std::string& reason)
{
    box.text += "\n\nThe server {server} " + reason;
    return box;
}

ExpectedBox atServer(ExpectedBox box, const std::string& server)
{
    const std::size_t at = box.text.find("{server}");
    if (at != std::string::npos)
        box.text.replace(at, 8, server);
    return box;
}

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
    std::string body = "Tessarin=" + kNewerVersion + "\n";
    while (body.size() <= 64 * 1024)
        body += "padding line of a body far larger than any version database\n";
    return LoopbackHttpServer::reply(200, "OK", body);
}

std::vector<ServerCase> serverCases()
{
    using S = LoopbackHttpServer;
    const std::string noVersion = "lists no version of Tessarin.";
    const auto answered = [](const std::string& status) {
        return "answered \"" + status + "\" instead of sending the version database.";
    };
    return {
        {"new version", S::reply(200, "OK", "Tessarin=" + kNewerVersion + "\n"), kNewVersion, true},
        {"running version", S::reply(200, "OK", "Other=3.0\n\nTessarin=" + kRunning + "\n"), kNoNew, false},
        {"lower version", S::reply(200, "OK", "Tessarin=1.0.0\n"),
         {kNewVersion.caption,
          "Tessarin 1.0.0 is now available to download.\n"
          "Would you like to go to the website to download it now?",
          kNewVersion.style},
         true},
        // The CR of a CR LF file stays in the version, which is then no
        // version at all.
        {"CR LF", S::reply(200, "OK", "Tessarin=" + kRunning + "\r\n"),
         withReason(kError, "lists \"" + kRunning + "?\" for Tessarin, which is not a version."), false},
        {"version with a NUL", S::reply(200, "OK", std::string("Tessarin=1.2\0.0\n", 16)),
         withReason(kError, "lists \"1.2?.0\" for Tessarin, which is not a version."), false},
        {"60 KB version", S::reply(200, "OK", "Tessarin=" + std::string(60 * 1024, '9') + "\n"),
         withReason(kError, "lists \"" + std::string(40, '9') + "...\" for Tessarin, which is not a version."),
         false},
        {"no length header", "HTTP/1.0 200 OK\r\n\r\nTessarin=" + kRunning + "\n", kNoNew, false},
        {"no reason phrase", "HTTP/1.0 200\r\n\r\nTessarin=" + kRunning + "\n", kNoNew, false},
        // Only a 200 carries the database, whatever another status's body says.
        {"301", S::reply(301, "Moved Permanently", kNewer, "Location: http://127.0.0.1:1/\r\n"),
         withReason(kFailed, answered("301 Moved Permanently")), false},
        {"302", S::reply(302, "Found", kNewer, "Location: http://127.0.0.1:1/\r\n"),
         withReason(kFailed, answered("302 Found")), false},
        {"206", S::reply(206, "Partial Content", kNewer), withReason(kFailed, answered("206 Partial Content")),
         false},
        {"404", S::reply(404, "Not Found", kNewer),
         withReason(kFailed, "has no version database (/versionDB.txt not found: 404 Not Found)."), false},
        {"500", S::reply(500, "Internal Server Error", kNewer),
         withReason(kFailed, answered("500 Internal Server Error")), false},
        {"2000 is no 200", "HTTP/1.0 2000 OK\r\n\r\n" + kNewer, withReason(kFailed, answered("2000 OK")), false},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n\r\n", withReason(kFailed, "did not answer in HTTP."), false},
        {"no product line", S::reply(200, "OK", "Tessarina=" + kNewerVersion + "\nOther=1.0\n"),
         withReason(kError, noVersion), false},
        {"empty body", S::reply(200, "OK", ""), withReason(kError, noVersion), false},
        {"invalid UTF-8", S::reply(200, "OK", "Tessarin=" + kNewerVersion + "\xff\xfe\n"), withReason(kError, noVersion),
         false},
        {"oversized body", oversized(), withReason(kFailed, "sent more than a version database holds."), false},
        {"refused", "", withReason(kFailed, "refused the connection."), false},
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
            std::string address;
            if (c.reply.empty())
                address = "127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort());
            else {
                server = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Mode::Respond, c.reply);
                address = server->address();
            }
            fx.pointAt(address);
            const bool asks = !silently || c.silentAsks;
            DialogScript dialogs;
            if (asks)
                dialogs.then(c.interactive.style & wxYES_NO ? wxID_NO : wxID_OK);

            fx.runCheck(silently);

            if (asks)
                expectBox(dialogs, atServer(c.interactive, address));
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
                                  LoopbackHttpServer::reply(200, "OK", "Tessarin=" + kNewerVersion + "\n"));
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
                                  LoopbackHttpServer::reply(200, "OK", "Tessarin=" + kRunning + "\n"));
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

        // A name that never resolved is what the box says.
        expectBox(dialogs, c.failed ? atServer(withReason(kFailed, "was not found (its name does not resolve)."),
                                               "updates.invalid")
                                    : kNoNew);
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
