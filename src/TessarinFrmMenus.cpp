// The menu bar, the recent-profiles menu and the frame's fixed event routes.

#include "EditCommands.h"
#include "RecentProfilesHistory.h"
#include "session/ProfileSession.h"
#include "TessarinFrm.h"
#include "update/CheckForUpdatesThread.h"

#include <iterator>

#include <wx/accel.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(TessarinFrm, wxFrame)
    EVT_COMMAND(wxID_ANY, wxEVT_CHECKFORUPDATESTHREAD, TessarinFrm::OnCheckUpdateThread)
    EVT_MENU(ID_MNU_LOADLASTPROFILE, TessarinFrm::MnuLoadProfileOnStartupClick)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, TessarinFrm::OnRecentProfileClick)
    EVT_CLOSE(TessarinFrm::OnClose)
    EVT_MENU(ID_MNU_LOADPROFILE_1195, TessarinFrm::Mnuloadprofile1195Click)
    EVT_MENU(ID_MNU_UNLOADPROFILE_1198, TessarinFrm::Mnuunloadprofile1198Click)
    EVT_MENU(ID_MNU_EXIT_1009, TessarinFrm::Mnuexit1009Click)
    EVT_MENU(ID_MNU_CHECKFORUPDATES_1203, TessarinFrm::Mnucheckforupdates1203Click)
    EVT_MENU(ID_MNU_WEBSITE_1007, TessarinFrm::Mnuwebsite1007Click)
    EVT_MENU(ID_MNU_ABOUT_1008, TessarinFrm::Mnuabout1008Click)
    EVT_BUTTON(ID_WXEXITBUTTON, TessarinFrm::WxExitButtonClick)
    EVT_BUTTON(ID_WXALLOFFBUTTON, TessarinFrm::WxAllOffButtonClick)
    EVT_BUTTON(ID_WXALLONBUTTON, TessarinFrm::WxAllOnButtonClick)
wxEND_EVENT_TABLE()
// clang-format on

void TessarinFrm::CreateMenuBar()
{
    WxMenuBar1 = new wxMenuBar();

    auto* ID_MNU_FILE_1005_Mnu_Obj = new wxMenu();
    ID_MNU_FILE_1005_Mnu_Obj->Append(ID_MNU_LOADPROFILE_1195, _("&Load Profile\tCtrl+O"));
    ID_MNU_FILE_1005_Mnu_Obj->Append(ID_MNU_UNLOADPROFILE_1198, _("&Unload Profile"));
    ID_MNU_FILE_1005_Mnu_Obj->AppendSeparator();
    ID_MNU_FILE_1005_Mnu_Obj->AppendCheckItem(ID_MNU_LOADLASTPROFILE, _("Load Last &Profile On Startup"));

    WxMenuRecent = new wxMenu();
    // Appending returns the item itself, kept because UpdateRecentProfilesState() greys it; it
    // must be set before the first showRecentList().
    m_recentMenuItem = ID_MNU_FILE_1005_Mnu_Obj->Append(wxID_ANY, _("&Recent Profiles"), WxMenuRecent);

    // Entry ids count up from wxID_FILE1, which the event table's range catches and
    // OnRecentProfileClick() turns back into an index: wxID_FILE1 + 2 opens recent entry 2.
    m_fileHistory = std::make_unique<RecentProfilesHistory>(
        static_cast<int>(tessarin::ProfileSession::kRecentCapacity), wxID_FILE1);
    // Attached before the first fill, since a file history writes new entries only into menus it
    // already knows.
    m_fileHistory->UseMenu(WxMenuRecent);
    showRecentList();

    ID_MNU_FILE_1005_Mnu_Obj->AppendSeparator();
    ID_MNU_FILE_1005_Mnu_Obj->Append(ID_MNU_EXIT_1009, _("E&xit\tAlt-F4"));
    WxMenuBar1->Append(ID_MNU_FILE_1005_Mnu_Obj, _("&File"));

    // The callback redraws every view after an edit command; until this object exists,
    // renderRegister() skips its own call to it.
    m_edit = std::make_unique<EditCommands>(*this, m_register, [this] { renderRegister(); });
    WxMenuBar1->Append(m_edit->createMenu(), _("&Edit"));

    auto* ID_MNU_HELP_1006_Mnu_Obj = new wxMenu();
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_CHECKFORUPDATES_1203, _("&Check For Updates"));
    ID_MNU_HELP_1006_Mnu_Obj->AppendSeparator();
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_WEBSITE_1007, _("&Website"));
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_ABOUT_1008, _("&About"));
    WxMenuBar1->Append(ID_MNU_HELP_1006_Mnu_Obj, _("&Help"));

    // The frame owns the bar from here on, and the bar its menus, so none of them is deleted by
    // hand.
    SetMenuBar(WxMenuBar1);

    // Ctrl+Q as the desktop's other programs quit, Ctrl+Y as they redo; a
    // menu item shows one accelerator, and Exit's has always been Alt-F4.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'Q', ID_MNU_EXIT_1009}, {wxACCEL_CTRL, 'Y', ID_MNU_REDO_1722}};
    // Both keys send the menu items' own command ids, so they run the same handlers as a click.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

// The entries are drawn again only when the list changed: most saves leave
// it as it was. Whether the submenu can open is always worked out anew.
void TessarinFrm::showRecentList()
{
    const std::vector<wxString>& recent = m_profiles->recent();
    // Comparing sizes first keeps the index below valid in both lists; the same names in another
    // order count as a change.
    bool same = recent.size() == m_fileHistory->GetCount();
    for (std::size_t i = 0; same && i < recent.size(); ++i)
        same = m_fileHistory->GetHistoryFile(i) == recent[i];
    // On a first start both lists can be empty and so equal, yet the submenu still has to be
    // greyed.
    if (same) {
        UpdateRecentProfilesState();
        return;
    }
    while (m_fileHistory->GetCount() > 0)
        m_fileHistory->RemoveFileFromHistory(0);
    // Each file added goes to the top, so the list is walked backwards: for A, B, C it adds C, B,
    // A and the menu reads A, B, C. A click looks its path up by position, so the two orders must
    // match.
    for (auto entry = recent.rbegin(); entry != recent.rend(); ++entry)
        m_fileHistory->AddFileToHistory(*entry);
    UpdateRecentProfilesState();
}

void TessarinFrm::UpdateRecentProfilesState()
{
    m_recentMenuItem->Enable(!m_profiles->recent().empty());
}
