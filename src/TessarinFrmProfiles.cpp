// Profiles: the commands around them, showing what the profile session
// answers, and asking the user where it leaves the choice to them.

#include "TessarinFrm.h"
#include "session/ProfileSession.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richmsgdlg.h>

void TessarinFrm::loadProfile(wxString filePath, bool isStartup)
{
    tessarin::ProfileLoad load = m_profiles->load(filePath, isStartup);
    switch (load.outcome) {
    case tessarin::ProfileLoad::Outcome::MissingAtStartup:
        return;
    case tessarin::ProfileLoad::Outcome::Missing:
        handleMissingProfile(filePath);
        return;
    case tessarin::ProfileLoad::Outcome::Unreadable:
        // The reader keeps the toolkit quiet; the log still gets the line
        // it has always had for a file that would not open.
        if (load.cannotOpen)
            wxLogError("can't open file '%s'", filePath);
        wxMessageBox(load.problem);
        return;
    case tessarin::ProfileLoad::Outcome::Loaded:
        break;
    }
    m_register.load(std::move(load.layout));
    renderRegisterLayout();
    recalcBitVal();
    showRecentList();
    SetTitle(load.title);
    saveSettings(false);
}

void TessarinFrm::handleMissingProfile(const wxString& filePath)
{
    if (m_profiles->removesMissingWithoutAsking()) {
        wxMessageBox("Unable find the selected profile.");
        removeFromHistory(filePath);
        return;
    }
    wxRichMessageDialog question(this,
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
        m_profiles->rememberMissingChoice(remove);
        saveSettings(false);
    }
}

void TessarinFrm::removeFromHistory(wxString filePath)
{
    m_profiles->forget(filePath);
    showRecentList();
    saveSettings(false);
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
    SetTitle(m_profiles->unload());
    saveSettings(false);
}

void TessarinFrm::OnRecentProfileClick(wxCommandEvent& event)
{
    if (const auto path = m_profiles->recentEntry(static_cast<std::size_t>(event.GetId() - wxID_FILE1)))
        loadProfile(*path, false);
}
