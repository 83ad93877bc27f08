// The frame's life: construction order, the settings store and the close.

#include "TessarinFrm.h"

#include <chrono>

#include "EditCommands.h"
#include "session/ProfileSession.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>

namespace keys = tessarin::settings;

TessarinFrm::TessarinFrm(wxString defaultProfilePath, wxString defaultConfigPath, wxWindow* parent,
                         wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style)
    , profilePath(std::move(defaultProfilePath))
    , configPath(std::move(defaultConfigPath))
{
    // The widget builder shows the recent list, so the store and the session come first.
    const wxString localFile = configPath + wxFileName::GetPathSeparator() + keys::kFileName;
    m_fileConfig = std::make_unique<tessarin::SettingsStore>(
        localFile, wxFileConfig::GetGlobalFileName(keys::kAppName));
    if (!m_fileConfig->refusal().empty()) {
        // Said once the window is up, so the box has a parent to sit on.
        m_settingsProblemShown = true;
        const wxString message = m_fileConfig->refusal() +
                                 "\nTessarin starts with its default settings and leaves that file as it is.";
        std::fprintf(stderr, "%s\n", message.utf8_str().data());
        CallAfter([this, message] { wxMessageBox(message, "Tessarin", wxOK | wxICON_WARNING, this); });
    }

    m_profiles = std::make_unique<tessarin::ProfileSession>(*m_fileConfig);

    CreateGUIControls();

    if (checkForUpdatesAtStartup())
        CheckForUpdates(true);

    WxMenuBar1->Check(ID_MNU_LOADLASTPROFILE, m_profiles->loadLastProfile());
    UpdateRecentProfilesState();

    const wxString startupProfile = m_profiles->startupProfile();
    if (!startupProfile.empty())
        loadProfile(startupProfile, true);
}

TessarinFrm::~TessarinFrm()
{
    // However the frame goes, a running check must not reach it afterwards.
    detachUpdateCheck();
}

void TessarinFrm::OnClose(wxCloseEvent& WXUNUSED(event))
{
    detachUpdateCheck();

    // Every change was saved as it happened; the close writes the file once
    // more all the same, so a file removed meanwhile comes back.
    if (m_fileConfig) {
        // Nothing waits on a closing window: a longer wait for another
        // window's save keeps this one's changes, which have no later save.
        m_fileConfig->setLockWait(std::chrono::seconds(10));
        saveSettings(true);
    }
    m_fileHistory.reset();
    m_profiles.reset();
    m_fileConfig.reset();
    Destroy();
    // The window goes at the next idle time, which the toolkit only starts
    // on input; a close asked for over the accessibility bus brings none and
    // would leave the window up until the user next moved the mouse.
    wxWakeUpIdle();
}

void TessarinFrm::WxExitButtonClick(wxCommandEvent& WXUNUSED(event))
{
    Close(true);
}

void TessarinFrm::Mnuexit1009Click(wxCommandEvent& WXUNUSED(event))
{
    Close(true);
}

void TessarinFrm::MnuLoadProfileOnStartupClick(wxCommandEvent& event)
{
    // The command carries the item's new state; the menu is not asked back.
    m_profiles->setLoadLastProfile(event.IsChecked());
    saveSettings(false);
}

void TessarinFrm::saveSettings(bool closing)
{
    const tessarin::ProfileSession::Saved outcome = m_profiles->save();
    if (outcome.saved) {
        if (!closing)
            showRecentList();
        return;
    }
    // Another window is saving: the next save tries again.
    if (outcome.deferred && !closing)
        return;
    // A box at close would hold the close hostage; the window is going.
    if (closing || m_settingsProblemShown) {
        std::fprintf(stderr, "%s\n", outcome.problem.utf8_str().data());
        return;
    }
    m_settingsProblemShown = true;
    wxMessageBox(outcome.problem + "\nChanges are kept while Tessarin runs and saved when that becomes possible.",
                 "Tessarin", wxOK | wxICON_WARNING, this);
}
