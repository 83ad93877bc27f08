// The menu bar, the recent-profiles list and the frame's fixed event routes.

#include "RecentProfilesHistory.h"
#include "settings/SettingsStore.h"
#include "TessarinFrm.h"
#include "update/CheckForUpdatesThread.h"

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
    EVT_TEXT(ID_WXDECIMALEDIT, TessarinFrm::WxCalcButtonClick)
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
    ID_MNU_FILE_1005_Mnu_Obj->Append(wxID_ANY, _("&Recent Profiles"), WxMenuRecent);

    m_fileHistory = std::make_unique<RecentProfilesHistory>(9, wxID_FILE1);
    m_fileHistory->UseMenu(WxMenuRecent);
    showRecentList(m_fileConfig->recentFiles());

    ID_MNU_FILE_1005_Mnu_Obj->AppendSeparator();
    ID_MNU_FILE_1005_Mnu_Obj->Append(ID_MNU_EXIT_1009, _("E&xit\tAlt-F4"));
    WxMenuBar1->Append(ID_MNU_FILE_1005_Mnu_Obj, _("&File"));

    auto* ID_MNU_HELP_1006_Mnu_Obj = new wxMenu();
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_CHECKFORUPDATES_1203, _("&Check For Updates"));
    ID_MNU_HELP_1006_Mnu_Obj->AppendSeparator();
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_WEBSITE_1007, _("&Website"));
    ID_MNU_HELP_1006_Mnu_Obj->Append(ID_MNU_ABOUT_1008, _("&About"));
    WxMenuBar1->Append(ID_MNU_HELP_1006_Mnu_Obj, _("&Help"));

    SetMenuBar(WxMenuBar1);

    // Ctrl+Q as the desktop's other programs quit; a menu item shows one
    // accelerator, and Exit's has always been Alt-F4.
    wxAcceleratorEntry quit(wxACCEL_CTRL, 'Q', ID_MNU_EXIT_1009);
    SetAcceleratorTable(wxAcceleratorTable(1, &quit));
}
