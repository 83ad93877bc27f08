// Profiles: applying a .tspr file to the cells, and the commands and recent
// list around it.

#include "CaptionLabel.h"
#include "FieldListPanel.h"
#include "profile/ProfileRules.h"
#include "settings/SettingsStore.h"
#include "TessarinFrm.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richmsgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

void TessarinFrm::loadProfile(wxString filePath, bool isStartup)
{
    // A folder counts as missing, like any path that is not a file.
    if (!wxTextFile(filePath).Exists()) {
        // At start-up the user asked for nothing; keep the key so the next
        // start tries again (the file may live on a drive not yet mounted).
        if (!isStartup)
            handleMissingProfile(filePath);
        return;
    }

    // The file may have changed since the check above (even into a FIFO);
    // the read opens it once, without blocking, and judges what it opened.
    const tessarin::ProfileLines read = tessarin::readProfileLines(filePath);
    if (!read) {
        // A file refused for its size says which limit it broke, so the
        // user is not left guessing why a real file will not open.
        if (read.overLimit()) {
            wxMessageBox("Unable to open profile.\n\n" + tessarin::describeProfileFailure(filePath, read));
        } else {
            // The reader keeps the toolkit quiet; the log still gets the
            // line it has always had for a file that would not open.
            if (read.readFailure == tessarin::ReadFailure::CannotOpen)
                wxLogError("can't open file '%s'", filePath);
            wxMessageBox("Unable to open profile.");
        }
        return;
    }

    m_register.load(tessarin::interpretProfileLines(read.lines));
    renderRegisterLayout();
    recalcBitVal();
    m_fileHistory->AddFileToHistory(filePath);
    UpdateRecentProfilesState();

    m_fileConfig->recentAdded(filePath);
    m_fileConfig->setLastUsedProfile(filePath);
    showProfileInTitle(filePath);
    saveSettings(false);
}

void TessarinFrm::handleMissingProfile(const wxString& filePath)
{
    const bool removeMissing = m_fileConfig->removeMissingProfiles();

    if (!removeMissing) {
        wxRichMessageDialog question(
            this,
            "Unable find the selected profile.\n"
            "Would you like to remove this profile from the Recent Profiles list?\n",
            "Cannot find profile", wxYES_NO);
        question.ShowCheckBox("Always perform this action");
        bool remove = false;
        if (question.ShowModal() == wxID_YES) {
            removeFromHistory(filePath);
            remove = true;
        }
        if (question.IsCheckBoxChecked()) {
            m_fileConfig->setRemoveMissingProfiles(remove);
            saveSettings(false);
        }
    } else {
        wxMessageBox("Unable find the selected profile.");
        removeFromHistory(filePath);
    }
}

void TessarinFrm::removeFromHistory(wxString filePath)
{
    const size_t iMax = m_fileHistory->GetCount();
    for (size_t i = 0; i < iMax; ++i) {
        if (m_fileHistory->GetHistoryFile(i) == filePath) {
            m_fileHistory->RemoveFileFromHistory(i);
            break;
        }
    }
    UpdateRecentProfilesState();
    m_fileConfig->recentRemoved(filePath);
    saveSettings(false);
}

void TessarinFrm::UpdateRecentProfilesState()
{
    const size_t count = m_fileHistory->GetCount();
    const int recentId = WxMenuBar1->FindMenuItem("File", "Recent Profiles");
    if (recentId != wxNOT_FOUND)
        WxMenuBar1->Enable(recentId, count > 0);
}

void TessarinFrm::Mnuloadprofile1195Click(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(this, "Select a profile", profilePath, wxEmptyString,
                        "Tessarin profile (*.tspr)|*.tspr", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize);
    offerProfileLibrary(dialog);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    // The toolkit hands over names only as text; a name in another encoding
    // comes back empty or altered, and would be reported as missing. The
    // dialog only lets existing files through.
    if (dialog.GetPath().empty() || !wxFileName::FileExists(dialog.GetPath())) {
        wxMessageBox("The chosen profile's folder or file name is not valid UTF-8; Tessarin can only "
                     "open profiles whose path is UTF-8. Rename it or move it to another folder.",
                     "Tessarin", wxOK | wxICON_WARNING, this);
        return;
    }
    loadProfile(dialog.GetPath(), false);
}

void TessarinFrm::Mnuunloadprofile1198Click(wxCommandEvent& WXUNUSED(event))
{
    m_register.unload();
    renderRegisterLayout();
    recalcBitVal();

    m_fileConfig->setLastUsedProfile(wxString());
    showProfileInTitle(wxString());
    saveSettings(false);
}

void TessarinFrm::OnRecentProfileClick(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= m_fileHistory->GetCount())
        return;
    loadProfile(m_fileHistory->GetHistoryFile(index), false);
}
