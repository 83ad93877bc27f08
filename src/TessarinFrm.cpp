// The frame's life: construction order, the settings store and the close.

#include "TessarinFrm.h"

#include "AssertsOff.h"

#include "CheckForUpdatesThread.h"
#include "SettingsKeys.h"

#include <wx/app.h>
#include <wx/convauto.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace keys = tessarin::settings;

TessarinFrm::TessarinFrm(wxString defaultProfilePath, wxString defaultConfigPath, wxWindow* parent,
                         wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, position, size, style)
    , profilePath(std::move(defaultProfilePath))
    , configPath(std::move(defaultConfigPath))
{
    // The widget builder reads the recent list from the store, so it comes first.
    const wxString localFile = configPath + wxFileName::GetPathSeparator() + keys::kFileName;
    {
        // The parser's log of what it skipped is all the user needs to hear.
        const tessarin::AssertsOff quiet;
        m_fileConfig = std::make_unique<wxFileConfig>(keys::kAppName, keys::kVendorName, localFile,
                                                      wxEmptyString,
                                                      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE,
                                                      wxConvAuto());
    }

    CreateGUIControls();

    CheckForUpdates(true);

    normalFont = WxBit[0]->GetFont();
    boldFont = normalFont;
    boldFont.SetWeight(wxFONTWEIGHT_BOLD);

    m_fileConfig->SetPath(keys::kSettingsGroup);
    bool loadLastProfile = false;
    m_fileConfig->Read(keys::kLoadLastProfile, &loadLastProfile);
    WxMenuBar1->Check(ID_MNU_LOADLASTPROFILE, loadLastProfile);

    UpdateRecentProfilesState();

    wxString lastUsedProfile;
    m_fileConfig->Read(keys::kLastUsedProfile, &lastUsedProfile);
    if (loadLastProfile && !lastUsedProfile.empty())
        loadProfile(lastUsedProfile, true);
    m_fileConfig->SetPath(keys::kRootPath);
}

TessarinFrm::~TessarinFrm()
{
    // However the frame goes, a running check must not reach it afterwards.
    detachUpdateCheck();
}

void TessarinFrm::OnClose(wxCloseEvent& WXUNUSED(event))
{
    detachUpdateCheck();

    if (m_fileHistory && m_fileConfig) {
        m_fileConfig->SetPath(keys::kRecentFilesGroup);
        m_fileHistory->Save(*m_fileConfig);
        m_fileConfig->SetPath(keys::kRootPath);
    }
    m_fileHistory.reset();
    {
        // Deleting the store is its one write. When the folder is missing or
        // read-only the toolkit reports that; a modal box at this point would
        // hold the close hostage, so the report goes to stderr instead.
        wxLogStderr toStderr;
        wxLog* const previous = wxLog::SetActiveTarget(&toStderr);
        m_fileConfig.reset();
        wxLog::SetActiveTarget(previous);
    }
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

void TessarinFrm::MnuLoadProfileOnStartupClick(wxCommandEvent& WXUNUSED(event))
{
    m_fileConfig->SetPath(keys::kSettingsGroup);
    m_fileConfig->Write(keys::kLoadLastProfile, WxMenuBar1->IsChecked(ID_MNU_LOADLASTPROFILE));
    m_fileConfig->SetPath(keys::kRootPath);
}
