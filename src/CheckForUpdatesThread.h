#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <wx/event.h>
#include <wx/thread.h>

#include "UpdateDatabase.h"

// Posted to the frame when a check has finished, whatever its outcome.
extern const wxEventType wxEVT_CHECKFORUPDATESTHREAD;

class UpdateCheckLink;
class wxHTTP;

// How a check reaches the server. Production leaves everything as it is;
// tests stand in for the resolver and shorten the pauses.
struct UpdateCheckOptions {
    using Connector = std::function<bool(wxHTTP& http, const wxString& host, unsigned short port)>;
    Connector connect; // empty: wxHTTP::Connect
    double sleepScale = 1.0;
};

class CheckForUpdatesThread : public wxThread
{
public:
    CheckForUpdatesThread(wxEvtHandler* pParent, bool bCheckSilently);

    // Everything the worker needs, handed over before Run() so that it never
    // has to ask the frame. No server means the setting was unusable.
    void prepare(std::shared_ptr<UpdateCheckLink> link,
                 std::optional<tessarin::updates::ServerAddress> server,
                 UpdateCheckOptions::Connector connect);

protected:
    bool b_CheckSilently;
    // Who the completion event is for. Never dereferenced here: the frame
    // may be gone by then, and the link knows whether it is.
    wxEvtHandler* m_pParent;

private:
    ExitCode Entry() override;

    std::shared_ptr<UpdateCheckLink> m_link;
    std::optional<tessarin::updates::ServerAddress> m_server;
    UpdateCheckOptions::Connector m_connect;
};
