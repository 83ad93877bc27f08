#pragma once

#include <memory>
#include <optional>

#include <wx/event.h>

#include "update/UpdateDatabase.h"

// Posted to the frame when a check has finished, whatever its outcome.
extern const wxEventType wxEVT_CHECKFORUPDATESTHREAD;

class UpdateCheckEnvironment;
class UpdateCheckLink;

// The check runs on a std::thread of its own, detached: the toolkit does not
// wait for its detached threads at exit, and a wxThread that ends while the
// program is being torn down runs into the toolkit's half-destroyed state.
// A plain thread ending then touches nothing of the toolkit's.
class CheckForUpdatesThread
{
public:
    CheckForUpdatesThread(wxEvtHandler* pParent, bool bCheckSilently);

    // Everything the worker needs, handed over before it starts so that it
    // never has to ask the frame. No server means the setting was unusable,
    // and the frame has told the user so. The environment resolves the
    // server's name and times the pauses.
    void prepare(std::shared_ptr<UpdateCheckLink> link,
                 std::optional<tessarin::updates::ServerAddress> server,
                 std::shared_ptr<UpdateCheckEnvironment> environment);

    // False when no thread could be started; the worker is then gone.
    static bool start(std::unique_ptr<CheckForUpdatesThread> worker);

protected:
    bool b_CheckSilently;
    // Who the completion event is for. Never dereferenced here: the frame
    // may be gone by then, and the link knows whether it is.
    wxEvtHandler* m_pParent;

private:
    void Entry();

    std::shared_ptr<UpdateCheckLink> m_link;
    std::optional<tessarin::updates::ServerAddress> m_server;
    std::shared_ptr<UpdateCheckEnvironment> m_environment;
};
