// The update check against servers that misbehave on purpose: bodies far
// too large, bytes that trickle in, answers cut off. Whatever they do, the
// check ends as a failed request, the window keeps working meanwhile, and
// the worker never holds more than a version database's worth of bytes.

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "TestVersions.h"
#include "UpdateTestSupport.h"

#include <fstream>

#include <wx/textctrl.h>

using namespace testing_support;
using namespace std::chrono_literals;
using A = TessarinFrmTestAccess;
using Mode = LoopbackHttpServer::Mode;

namespace {

const char* const kFailedCaption = "Version Check Failed";

// Resident memory of this process, from the kernel's own count.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void expectFailedBoxes(const DialogScript& dialogs, std::size_t count)
{
    ASSERT_EQ(dialogs.shown().size(), count);
    for (const ShownDialog& shown : dialogs.shown())
        EXPECT_EQ(shown.title, kFailedCaption);
}

struct FloodCase {
    const char* name;
    std::string head;   // sent first
    std::string filler; // then repeated
    std::size_t fillerBytes;
};

std::string lines(std::size_t bytes)
{
    std::string block;
    while (block.size() < bytes)
        block += "filler line of a body far larger than any version database\n";
    return block;
}

// Answers that end quickly but are not a version database. A body cut off
// before its Content-Length fails even with a whole product line in it: a
// cut could as well have fallen inside the version. Without a length the
// close is the end of the body (HTTP/1.0), so nothing is cut there.
std::vector<FloodCase> floodCases()
{
    const std::string product = "Tessarin=" + test_versions::kNewer + "\n";
    return {
        {"100 MB body", "HTTP/1.0 200 OK\r\nContent-Length: 104857600\r\n\r\n" + product,
         lines(64 * 1024), 100u << 20},
        {"100 MB body, no length", "HTTP/1.0 200 OK\r\n\r\n" + product, lines(64 * 1024), 100u << 20},
        {"10 MB single line", "HTTP/1.0 200 OK\r\n\r\nTessarin=" + test_versions::kNewer, std::string(64 * 1024, 'x'),
         10u << 20},
        {"10 MB header line", "HTTP/1.0 200 OK\r\nX-Padding: ", std::string(64 * 1024, 'x'), 10u << 20},
        {"closes mid-body", "HTTP/1.0 200 OK\r\nContent-Length: 4000\r\n\r\n" + product, {}, 0},
        {"closes mid-headers", "HTTP/1.0 200 OK\r\nContent-Le", {}, 0},
        {"length not a number", "HTTP/1.0 200 OK\r\nContent-Length: lots\r\n\r\n" + product, {}, 0},
    };
}

// Each ends in the failure box, and the process's memory stays about where
// it was while the server sends up to 100 MB.
TEST(UpdateHostileServerTest, OversizedAndCutOffAnswersFail)
{
    for (const FloodCase& c : floodCases()) {
        SCOPED_TRACE(c.name);
        UpdateFixture fx;
        LoopbackHttpServer server(c.filler.empty() ? Mode::Respond : Mode::Flood, c.head, c.filler,
                                  c.fillerBytes);
        fx.pointAt(server.address());
        DialogScript dialogs;
        dialogs.then(wxID_OK);

        const long before = residentKiB();
        long peak = before;
        TessarinFrmTestAccess::checkForUpdates(fx.frame(), false);
        EXPECT_TRUE(pumpUntil(
            [&] {
                peak = std::max(peak, residentKiB());
                return fx.menuEnabled();
            },
            40s));

        expectFailedBoxes(dialogs, 1);
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_LT(peak - before, 8 * 1024) << "KiB more resident than before the check";
    }
}

// Servers that never finish: silent, stalled after the headers, or sending a
// byte a second of the body or of the headers. All run side by side, each
// on a window of its own, and end as failures at the request's deadline;
// meanwhile a press on a bit cell is handled at once.
TEST(UpdateHostileServerTest, SlowServersFailAtTheDeadline)
{
    const std::string headers = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    struct SlowCase {
        const char* name;
        Mode mode;
        std::string bytes;
        std::string filler;
    };
    const SlowCase cases[] = {
        {"never answers", Mode::NeverAnswer, "", ""},
        {"stalls after the headers", Mode::StallAfterHeaders, headers + "Tessarin=1.2", ""},
        {"drips the body", Mode::Drip, headers, "Tessarin=" + test_versions::kNewer + "\n"},
        {"drips the headers", Mode::Drip, "HTTP/1.0 200 OK\r\n", "X-Slow: yes\r\n"},
    };
    std::vector<std::unique_ptr<UpdateFixture>> windows;
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
    DialogScript dialogs;
    for (const SlowCase& c : cases) {
        windows.push_back(std::make_unique<UpdateFixture>());
        servers.push_back(std::make_unique<LoopbackHttpServer>(c.mode, c.bytes, c.filler));
        windows.back()->pointAt(servers.back()->address());
        dialogs.then(wxID_OK);
    }
    for (auto& window : windows)
        TessarinFrmTestAccess::checkForUpdates(window->frame(), false);

    // Every request is in flight (the drips have sent a byte or more).
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& server : servers)
            if (server->requests().empty())
                return false;
        return true;
    }));
    pumpFor(1500ms);
    TessarinFrm& frame = windows.front()->frame();
    pressLeft(A::bit(frame, 3));
    EXPECT_EQ(A::decimal(frame)->GetValue(), "8");
    for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_FALSE(windows[i]->menuEnabled()) << cases[i].name << " ended before its deadline";

    // A hang guard: the deadline is 10 s from the request.
    EXPECT_TRUE(pumpUntil(
        [&] {
            for (auto& window : windows)
                if (!window->menuEnabled())
                    return false;
            return true;
        },
        30s));
    expectFailedBoxes(dialogs, std::size(cases));
    // Each box says why, below its own text.
    for (const ShownDialog& shown : dialogs.shown())
        EXPECT_TRUE(shown.message.EndsWith(" gave no answer within 10 seconds.")) << shown.message;
    for (auto& window : windows)
        EXPECT_EQ(window->environment()->delivered(), 1);
}

} // namespace
