// Update check, about box and website (placeholder until the worker lands).

#include "CheckForUpdatesThread.h"
#include "TessarinFrm.h"

#include <wx/menu.h>

void TessarinFrm::CheckForUpdates(bool WXUNUSED(bCheckSilently)) {}
void TessarinFrm::OnCheckUpdateThread(wxCommandEvent& WXUNUSED(event))
{
    WxMenuBar1->Enable(ID_MNU_CHECKFORUPDATES_1203, true);
}
void TessarinFrm::Mnucheckforupdates1203Click(wxCommandEvent& WXUNUSED(event)) { CheckForUpdates(false); }
void TessarinFrm::Mnuwebsite1007Click(wxCommandEvent& WXUNUSED(event)) {}
void TessarinFrm::Mnuabout1008Click(wxCommandEvent& WXUNUSED(event)) {}
wxString TessarinFrm::updateServer() const { return {}; }
void TessarinFrm::detachUpdateCheck() {}
