#pragma once
// Helpers for tests that drive the real frame: pumping the event loop,
// a frame in a temporary folder, scripted answers to modal dialogs.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "BitGridPanel.h"
#include "DecimalFieldPanel.h"
#include "HexBinaryPanel.h"
#include "settings/SettingsStore.h"
#include "TessarinFrm.h"
#include "update/UpdateCheckEnvironment.h"
#include "update/UpdateCheckLink.h"


namespace testing_support {

// Pumps the event loop until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
void pumpFor(std::chrono::milliseconds duration);

// What the toolkit sends when a menu item is chosen.
void sendMenu(TessarinFrm& frame, int id);
// A left-button press delivered to one widget as the toolkit delivers it.
void pressLeft(wxWindow* target);
// Where a window sits on the screen, and how large it is.
wxRect screenRect(const wxWindow* window);
// The text on the real clipboard ("<no text>" when it holds none), and
// text put there as another program would.
wxString clipboardText();
void setClipboard(const wxString& text);

// A fresh folder under the system temp folder, removed with its contents.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const wxString& path() const { return m_path; }
    wxString file(const wxString& name) const;
    // Writes bytes exactly as given (no newline translation).
    wxString write(const wxString& name, const std::string& bytes) const;

private:
    wxString m_path;
};

std::string readFile(const wxString& path);

// A record of one modal dialog the program showed.
struct ShownDialog {
    wxString kind;    // "message", "rich", "file", "other"
    wxString title;
    wxString message;
    long style = 0;
    wxString checkBoxText;
    wxString directory; // file dialogs
    wxString wildcard;  // file dialogs
};

// Answers the program's modal dialogs from a script, in order, and records
// each one. A dialog with no answer left is recorded as unexpected and
// cancelled, so a run never hangs on a box nobody will close.
class DialogScript : public wxModalDialogHook
{
public:
    struct Answer {
        int id = wxID_OK;
        bool tickCheckBox = false;
        wxString path; // for file dialogs
        // Fills in the dialog as a user would before it is answered.
        std::function<void(wxDialog&)> prepare;
    };

    DialogScript();
    ~DialogScript() override;

    DialogScript& then(int id, bool tickCheckBox = false);
    DialogScript& thenFile(const wxString& path, int id = wxID_OK);
    DialogScript& thenDo(std::function<void(wxDialog&)> prepare, int id = wxID_OK);

    const std::vector<ShownDialog>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }
    bool allAnswered() const { return m_answers.empty(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::deque<Answer> m_answers;
    std::vector<ShownDialog> m_shown;
    int m_unexpected = 0;
};

// Writes a settings file that keeps the update check on this machine: the
// port is closed, so a check fails at once and in silence.
void writeQuietSettings(const wxString& configFolder, const std::string& extraSettingsLines = "",
                        const std::string& extraGroups = "");

// One frame in its own temporary folders, destroyed at the end of the test.
class FrameFixture
{
public:
    explicit FrameFixture(bool show = false, const std::string& extraSettingsLines = "",
                          const std::string& extraGroups = "");
    ~FrameFixture();

    TessarinFrm& frame() { return *m_frame; }
    const TempDir& dir() const { return m_dir; }
    wxString configFolder() const { return m_dir.path(); }
    wxString profileFolder() const { return m_profiles; }
    wxString iniPath() const;

    // Sends the close request the window's close box would send, and waits
    // until the frame is gone.
    void closeAndWait();
    void reopen(bool show = false);
    bool alive() const { return m_frame != nullptr; }

private:
    void open(bool show);
    TempDir m_dir;
    wxString m_profiles;
    wxWeakRef<TessarinFrm> m_frame;
};

} // namespace testing_support

// Reaches the frame's private parts for checks and direct calls.
class TessarinFrmTestAccess
{
public:
    static wxTextCtrl* bit(TessarinFrm& f, int n) { return f.m_bitGrid->box(n); }
    static wxStaticText* label(TessarinFrm& f, int n) { return f.m_bitGrid->caption(n); }
    static wxBoxSizer* cellSizer(TessarinFrm& f, int n) { return f.m_bitGrid->cellSizer(n); }
    static wxWindow* cellPanel(TessarinFrm& f, int n) { return bit(f, n)->GetParent(); }
    static wxWindow* labelPanel(TessarinFrm& f, int n) { return label(f, n)->GetParent(); }
    static wxTextCtrl* decimal(TessarinFrm& f) { return f.m_decimalField->field(); }
    static wxTextCtrl* hex(TessarinFrm& f) { return f.m_hexBinary->hexField(); }
    static wxTextCtrl* binary(TessarinFrm& f) { return f.m_hexBinary->binaryText(); }
    static HexBinaryPanel* numbers(TessarinFrm& f) { return f.m_hexBinary; }
    static tessarin::RegisterModel& model(TessarinFrm& f) { return f.m_register; }
    static FieldListPanel* fieldList(TessarinFrm& f) { return f.m_fieldList; }
    static EditCommands* edit(TessarinFrm& f) { return f.m_edit.get(); }
    static wxButton* allOn(TessarinFrm& f) { return f.WxAllOnButton; }
    static wxButton* allOff(TessarinFrm& f) { return f.WxAllOffButton; }
    static wxButton* exitButton(TessarinFrm& f) { return f.WxExitButton; }
    static wxMenuBar* menuBar(TessarinFrm& f) { return f.WxMenuBar1; }
    static wxFileHistory* history(TessarinFrm& f) { return f.m_fileHistory.get(); }
    static tessarin::SettingsStore* config(TessarinFrm& f) { return f.m_fileConfig.get(); }
    static const wxString& profilePath(TessarinFrm& f) { return f.profilePath; }
    static const wxString& configPath(TessarinFrm& f) { return f.configPath; }

    static void loadProfile(TessarinFrm& f, const wxString& path, bool isStartup = false)
    {
        f.loadProfile(path, isStartup);
    }
    static void recalc(TessarinFrm& f) { f.recalcBitVal(); }
    static void resetLabels(TessarinFrm& f) { f.resetBitLabels(); }
    static void removeFromHistory(TessarinFrm& f, const wxString& path) { f.removeFromHistory(path); }

    // The register value as the boxes hold it, and whether every box reads
    // exactly "0"/"1" in its matching font.
    static std::uint64_t boxesValue(TessarinFrm& f);
    static bool boxesConsistent(TessarinFrm& f, wxString* why = nullptr);
    static bool isHidden(TessarinFrm& f, int n) { return !bit(f, n)->IsShown(); }

    // The update check: what the next checks resolve and pause through (a
    // check already running keeps its own), the latest check's link, and
    // starting one directly.
    static void setUpdateEnvironment(TessarinFrm& f, std::shared_ptr<UpdateCheckEnvironment> environment)
    {
        f.m_updateEnvironment = std::move(environment);
    }
    static std::shared_ptr<UpdateCheckLink> updateLink(TessarinFrm& f) { return f.m_updateLink; }
    static void checkForUpdates(TessarinFrm& f, bool silently) { f.CheckForUpdates(silently); }
    static wxString updateServer(TessarinFrm& f) { return f.updateServer(); }
};
