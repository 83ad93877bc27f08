// The frame's side of the update check, the about box and the website link.

#include "update/CheckForUpdatesThread.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "TessarinFrm.h"
#include "Tessarin_private.h"
#include "update/UpdateCheckEnvironment.h"
#include "update/UpdateCheckLink.h"
#include "update/UpdateDatabase.h"

#include <wx/aboutdlg.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace keys = tessarin::settings;
namespace updates = tessarin::updates;

namespace {

// A setting we cannot use is said once, where it is read; nothing is
// contacted in its place, so a typo never sends the check somewhere else.
std::optional<updates::ServerAddress> usableServer(const wxString& setting)
{
    auto server = updates::parseServer(setting);
    if (!server)
        wxLogWarning("The setting %s=\"%s\" is not a host name with an optional port; "
                     "the update server cannot be reached.",
                     keys::kUpdateServer, setting);
    return server;
}

} // namespace

void TessarinFrm::CheckForUpdates(bool bCheckSilently)
{
    WxMenuBar1->Enable(ID_MNU_CHECKFORUPDATES_1203, false);

    detachUpdateCheck();
    m_updateLink = std::make_shared<UpdateCheckLink>(this);

    auto worker = std::make_unique<CheckForUpdatesThread>(this, bCheckSilently);
    worker->prepare(m_updateLink, usableServer(updateServer()), m_updateEnvironment);
    // With no worker there is no completion event, so the item comes back here.
    if (!CheckForUpdatesThread::start(std::move(worker)))
        WxMenuBar1->Enable(ID_MNU_CHECKFORUPDATES_1203, true);
}

void TessarinFrm::OnCheckUpdateThread(wxCommandEvent& WXUNUSED(event))
{
    WxMenuBar1->Enable(ID_MNU_CHECKFORUPDATES_1203, true);
}

void TessarinFrm::Mnucheckforupdates1203Click(wxCommandEvent& WXUNUSED(event))
{
    CheckForUpdates(false);
}

void TessarinFrm::Mnuwebsite1007Click(wxCommandEvent& WXUNUSED(event))
{
    if (const auto server = usableServer(updateServer()))
        wxLaunchDefaultBrowser(updates::productPageForWebsite(*server), 0);
}

void TessarinFrm::Mnuabout1008Click(wxCommandEvent& WXUNUSED(event))
{
    wxAboutDialogInfo info;
    info.SetName(PRODUCT_NAME);
    info.SetVersion(PRODUCT_VERSION);
    info.SetDescription(PRODUCT_DESCRIPTION);
    info.SetCopyright(PRODUCT_COPYRIGHT "\n" PRODUCT_LICENCE_LINE);
    wxAboutBox(info);
}

// The build's default, unless the environment (TESSARIN_UPDATE_SERVER, for
// a whole site or a test run) or the settings name another server; the
// settings win. Only read: a first start must leave the program's normal
// keys and nothing else.
wxString TessarinFrm::updateServer() const
{
    wxString server = TESSARIN_UPDATE_SERVER;
    wxString fromEnvironment;
    if (wxGetEnv("TESSARIN_UPDATE_SERVER", &fromEnvironment) && !fromEnvironment.empty())
        server = fromEnvironment;
    if (!m_fileConfig)
        return server;
    const auto configured = m_fileConfig->updateServer();
    if (configured && !configured->empty())
        server = *configured;
    return server;
}

// The build's default (distributions turn it off), unless the user's
// settings say otherwise either way.
bool TessarinFrm::checkForUpdatesAtStartup() const
{
    return m_fileConfig->checkForUpdatesOnStartup().value_or(TESSARIN_CHECK_UPDATES_AT_START != 0);
}

std::shared_ptr<UpdateCheckEnvironment> TessarinFrm::systemUpdateEnvironment()
{
    return std::make_shared<SystemUpdateEnvironment>();
}

void TessarinFrm::detachUpdateCheck()
{
    if (m_updateLink) {
        m_updateLink->detach();
        m_updateLink.reset();
    }
}
