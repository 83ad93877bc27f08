#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/string.h>

#include "WindowIds.h"
#include "register/RegisterModel.h"

class wxBoxSizer;
class wxButton;
class wxCloseEvent;
class wxFileDialog;
class wxFileHistory;
class wxIdleEvent;
class wxKeyEvent;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxMouseEvent;
class wxPanel;
class wxStaticText;
class wxSysColourChangedEvent;

class BitGridPanel;
class DecimalFieldPanel;
class EditCommands;
class FieldListPanel;
class HexBinaryPanel;

class UpdateCheckEnvironment;
class UpdateCheckLink;
namespace tessarin {
class ProfileSession;
class SettingsStore;
}

// The toolkit's default frame style without wxCLIP_CHILDREN.
#define TessarinFrm_STYLE \
    (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX)

// The window: menus, settings, its life, and the views it is made of, which
// render the register model and take input into it. The ids its widgets
// carry are WindowIds'.
class TessarinFrm : public wxFrame, public WindowIds
{
public:
    TessarinFrm(wxString defaultProfilePath, wxString defaultConfigPath, wxWindow* parent,
                wxWindowID id = 1, const wxString& title = wxT("Tessarin"),
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = TessarinFrm_STYLE);
    ~TessarinFrm() override;

    static constexpr int kBits = WindowIds::kBits;

    // The cells keep the room their text needs; the field list takes the
    // height that is left, showing fewer rows where that is little.
    bool Layout() override;

    // Where profiles come from besides the Load dialog's own folder
    // (TessarinFrmProfileSources.cpp).
    // A profile named on the command line, loaded as a choice in the Load
    // dialog is: a file gone since the start is handled the same way.
    void openProfile(const wxString& path);
    // The profiles installed with the program, offered beside the profile
    // folder in the Load dialog; empty offers nothing.
    void setProfileLibrary(const wxString& folder);

private:
    // Construction and layout (TessarinFrmLayout.cpp, TessarinFrmMenus.cpp).
    void CreateGUIControls();
    void CreateBottomRow();
    void CreateMenuBar();
    void exposeAccessibleNames();
    // Sizes the window for its content, never beyond the screen's work
    // area, and keeps it on that screen.
    void fitToScreen();
    // F6 goes from the cells to the decimal field and back
    // (TessarinFrmKeyboard.cpp).
    void OnCharHook(wxKeyEvent& event);

    // The register's views (TessarinFrmRegister.cpp): the entry points
    // below hand their input to the view it belongs to.
    void OnClickBit(wxMouseEvent& event);
    void recalcBitVal();
    void resetBitLabels();
    void WxAllOnButtonClick(wxCommandEvent& event);
    void WxAllOffButtonClick(wxCommandEvent& event);
    void WxCalcButtonClick(wxCommandEvent& event);
    // Shows the model's value in every view, once per change.
    void renderRegister();
    // Captions, hidden cells and field rows as the model has them.
    void renderRegisterLayout();
    // The change about to be rendered was typed into a field of VIEW, when
    // the focus is in one: a typing run is one step of the history.
    void noteTyping(const wxWindow* view);

    // The theme's colours, again when it changes (TessarinFrmLayout.cpp).
    void applyLook();
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    // Profiles (TessarinFrmProfiles.cpp).
    void loadProfile(wxString filePath, bool isStartup);
    void handleMissingProfile(const wxString& filePath);
    void removeFromHistory(wxString filePath);
    void UpdateRecentProfilesState();
    void Mnuloadprofile1195Click(wxCommandEvent& event);
    void Mnuunloadprofile1198Click(wxCommandEvent& event);
    void OnRecentProfileClick(wxCommandEvent& event);
    void offerProfileLibrary(wxFileDialog& dialog) const;

    // Lifecycle and settings (TessarinFrm.cpp).
    void OnClose(wxCloseEvent& event);
    void WxExitButtonClick(wxCommandEvent& event);
    void Mnuexit1009Click(wxCommandEvent& event);
    void MnuLoadProfileOnStartupClick(wxCommandEvent& event);
    void saveSettings(bool closing);
    // The recent list as the profile session holds it, in the menu.
    void showRecentList();

    // Comparing with a pinned reference value (TessarinFrmCompare.cpp).
    void CreateViewMenu();
    void fillViewMenu(wxIdleEvent& event);
    void MnuCompareWith1763Click(wxCommandEvent& event);
    void MnuClearComparison1764Click(wxCommandEvent& event);
    void pinReference(std::uint64_t reference);
    void clearReference();
    void showComparisonState();

    // Update check and product information (TessarinFrmUpdates.cpp).
    void CheckForUpdates(bool bCheckSilently);
    void OnCheckUpdateThread(wxCommandEvent& event);
    void Mnucheckforupdates1203Click(wxCommandEvent& event);
    void Mnuwebsite1007Click(wxCommandEvent& event);
    void Mnuabout1008Click(wxCommandEvent& event);
    wxString updateServer() const;
    bool checkForUpdatesAtStartup() const;
    void detachUpdateCheck();
    static std::shared_ptr<UpdateCheckEnvironment> systemUpdateEnvironment();

    // Written at every change, so a crash, a signal or a logout loses nothing.
    std::unique_ptr<tessarin::SettingsStore> m_fileConfig;
    // A settings problem is told once while the window is open, not at every change.
    bool m_settingsProblemShown = false;
    wxMenuBar* WxMenuBar1 = nullptr;
    // Its items are made at the first idle (TessarinFrmCompare.cpp).
    wxMenu* m_viewMenu = nullptr;
    // Loads, unloads and the recent list; the settings store outlives it.
    std::unique_ptr<tessarin::ProfileSession> m_profiles;
    wxMenu* WxMenuRecent = nullptr;
    wxMenuItem* m_recentMenuItem = nullptr;
    // Draws the session's recent list into WxMenuRecent.
    std::unique_ptr<wxFileHistory> m_fileHistory;

    wxBoxSizer* WxBoxSizer1 = nullptr;
    // The views of the register, in the window's tab order.
    BitGridPanel* m_bitGrid = nullptr;          // the window's WxPanel1
    FieldListPanel* m_fieldList = nullptr;
    DecimalFieldPanel* m_decimalField = nullptr; // WxPanel5
    HexBinaryPanel* m_hexBinary = nullptr;       // WxNumberPanel

    // The row under the cells: the decimal field's label and panel, and the buttons.
    wxPanel* WxPanel2 = nullptr;
    wxStaticText* WxStaticText1 = nullptr;
    wxButton* WxAllOnButton = nullptr;
    wxButton* WxAllOffButton = nullptr;
    wxButton* WxExitButton = nullptr;

    // The register the views show.
    tessarin::RegisterModel m_register;
    // The Edit menu and the register's history (EditCommands.cpp).
    std::unique_ptr<EditCommands> m_edit;

    wxString profilePath;
    wxString configPath;
    wxString m_profileLibrary;
    // The names a screen reader speaks are given after the first paint.
    bool m_accessibleNamesSet = false;

    // Shared with the update worker, which must never hold the frame itself.
    std::shared_ptr<UpdateCheckLink> m_updateLink;
    // Where the checks resolve the server and pause: the system's, shared
    // with each worker (which may outlive the frame).
    std::shared_ptr<UpdateCheckEnvironment> m_updateEnvironment = systemUpdateEnvironment();

    friend class TessarinFrmTestAccess;

    wxDECLARE_EVENT_TABLE();
};
