#include "CheckForUpdatesThread.h"

#include "UpdateCheckLink.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <string>

#include <wx/protocol/http.h>

const wxEventType wxEVT_CHECKFORUPDATESTHREAD = wxNewEventType();

namespace updates = tessarin::updates;

namespace {

using std::chrono::seconds;

constexpr int kConnectAttempts = 15;
constexpr seconds kPause{2};
constexpr long kTimeoutSeconds = 10;

// The toolkit's timeout covers connecting and the headers, not the body: a
// server that stalls after its headers would hold the worker for as long as
// it liked. A receive timeout on the socket itself bounds every read.
void boundBodyReads(wxHTTP& http)
{
    const timeval limit{kTimeoutSeconds, 0};
    setsockopt(http.GetSocket(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// The whole body, or nothing when it stalls, breaks off or is far larger
// than a version database ever is.
std::optional<std::string> readBody(wxHTTP& http, wxInputStream& in)
{
    std::string body;
    char chunk[4096];
    for (;;) {
        in.Read(chunk, sizeof chunk);
        const size_t got = in.LastRead();
        body.append(chunk, got);
        if (body.size() > updates::kMaxDatabaseBytes)
            return std::nullopt;
        if (got == 0 || !in.IsOk())
            break;
    }
    // A read that timed out is reported by the socket; the stream would
    // take it for the end of a body sent without a length.
    if (http.LastError() == wxSOCKET_TIMEDOUT || http.LastError() == wxSOCKET_WOULDBLOCK)
        return std::nullopt;
    return body;
}

} // namespace

CheckForUpdatesThread::CheckForUpdatesThread(wxEvtHandler* pParent, bool bCheckSilently)
    : wxThread(wxTHREAD_DETACHED)
    , b_CheckSilently(bCheckSilently)
    , m_pParent(pParent)
{
}

void CheckForUpdatesThread::prepare(std::shared_ptr<UpdateCheckLink> link,
                                    std::optional<updates::ServerAddress> server,
                                    UpdateCheckOptions::Connector connect)
{
    m_link = std::move(link);
    m_server = std::move(server);
    m_connect = std::move(connect);
    if (!m_connect)
        m_connect = [](wxHTTP& http, const wxString& host, unsigned short port) {
            return http.Connect(host, port);
        };
}

// Every step that waits or reaches the window goes through the link; the
// moment the window has gone, the worker stops where it is, posting nothing.
wxThread::ExitCode CheckForUpdatesThread::Entry()
{
    wxCommandEvent finished(wxEVT_CHECKFORUPDATESTHREAD, static_cast<int>(GetId()));

    wxHTTP http;
    http.SetDefaultTimeout(kTimeoutSeconds);

    if (m_server) {
        for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
            const bool connected = m_connect(http, m_server->host, m_server->port);
            if (!m_link->attached())
                return nullptr;
            if (connected)
                break;
            if (!m_link->sleepFor(kPause))
                return nullptr;
        }
    }

    // Asked even after 15 failed attempts: the client then reports the failure.
    std::unique_ptr<wxInputStream> stream;
    if (m_server)
        stream.reset(http.GetInputStream(updates::kDatabasePath));
    if (!m_link->attached())
        return nullptr;

    auto outcome = updates::Outcome::RequestFailed;
    wxString listed;
    if (http.GetError() == wxPROTO_NOERR && stream) {
        boundBodyReads(http);
        if (const auto body = readBody(http, *stream)) {
            listed = updates::listedVersion(wxString::FromUTF8(body->data(), body->size()));
            outcome = updates::decide(listed);
        }
    }

    const updates::UpdateBox box = updates::boxFor(outcome, listed);
    if (!b_CheckSilently || box.shownWhenSilent) {
        const auto answer = m_link->ask(box);
        if (!answer)
            return nullptr;
        if (outcome == updates::Outcome::NewVersion && *answer == wxYES &&
            !m_link->launchBrowser(updates::productPageForUpdate(*m_server)))
            return nullptr;
    }
    stream.reset();

    http.Close();
    if (!m_link->sleepFor(kPause))
        return nullptr;

    finished.SetString("Thread-End");
    m_link->post(finished);
    return nullptr;
}
