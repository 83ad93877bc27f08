#include "CheckForUpdatesThread.h"

#include "UpdateCheckEnvironment.h"
#include "UpdateCheckLink.h"
#include "UpdateHttpGet.h"
#include "update/UpdateFailure.h"

#include <chrono>
#include <system_error>
#include <thread>

#include <wx/thread.h>

const wxEventType wxEVT_CHECKFORUPDATESTHREAD = wxNewEventType();

namespace updates = tessarin::updates;

namespace {

constexpr int kConnectAttempts = 15;
constexpr std::chrono::seconds kPause{2};

} // namespace

CheckForUpdatesThread::CheckForUpdatesThread(wxEvtHandler* pParent, bool bCheckSilently)
    : b_CheckSilently(bCheckSilently)
    , m_pParent(pParent)
{
}

void CheckForUpdatesThread::prepare(std::shared_ptr<UpdateCheckLink> link,
                                    std::optional<updates::ServerAddress> server,
                                    std::shared_ptr<UpdateCheckEnvironment> environment)
{
    m_link = std::move(link);
    m_server = std::move(server);
    m_environment = std::move(environment);
}

bool CheckForUpdatesThread::start(std::unique_ptr<CheckForUpdatesThread> worker)
{
    try {
        std::thread([worker = std::move(worker)] { worker->Entry(); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Every step that waits or reaches the window goes through the link; the
// moment the window has gone, the worker stops where it is, posting nothing.
void CheckForUpdatesThread::Entry()
{
    wxCommandEvent finished(wxEVT_CHECKFORUPDATESTHREAD, static_cast<int>(wxThread::GetCurrentId()));

    std::optional<UpdateEndpoint> endpoint;
    if (m_server) {
        for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
            endpoint = m_environment->resolve(m_server->host, m_server->port);
            if (!m_link->attached())
                return;
            if (endpoint)
                break;
            if (!m_environment->pause(*m_link, kPause))
                return;
        }
    }

    auto outcome = updates::Outcome::RequestFailed;
    wxString listed;
    updates::Failure failure{updates::FailureKind::NotFound, {}};
    if (endpoint) {
        const Fetched fetched = fetchDatabase(*endpoint, *m_server, *m_link);
        if (fetched.windowGone)
            return;
        failure = fetched.failure;
        if (fetched.body) {
            listed = updates::listedVersion(wxString::FromUTF8(fetched.body->data(), fetched.body->size()));
            outcome = updates::decide(listed);
            failure = {updates::FailureKind::NotAVersion, listed};
        }
    }

    // An unusable setting has had its own box, which names it; the failure
    // box on top would be a second box for one fault, and its "Please try
    // again" cannot help.
    const bool reported = !m_server;
    // A failure says why and which server below the box's own text.
    const bool failed = outcome == updates::Outcome::RequestFailed || outcome == updates::Outcome::NoUsableVersion;
    const updates::UpdateBox box =
        failed && m_server ? updates::boxWithReason(updates::boxFor(outcome, listed),
                                                    updates::failureReason(failure, *m_server))
                           : updates::boxFor(outcome, listed);
    if (!reported && (!b_CheckSilently || box.shownWhenSilent)) {
        const auto answer = m_link->ask(box);
        if (!answer)
            return;
        if (outcome == updates::Outcome::NewVersion && *answer == wxYES &&
            !m_link->launchBrowser(updates::productPageForUpdate(*m_server)))
            return;
    }

    if (!m_environment->pause(*m_link, kPause))
        return;

    finished.SetString("Thread-End");
    if (m_link->post(finished))
        m_environment->completionPosted();
}
