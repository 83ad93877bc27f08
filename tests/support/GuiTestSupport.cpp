/*
 * Runs the real frame inside a test: helpers send it events and then pump the event loop until the
 * expected state appears or time runs out. FrameFixture prepares a temporary folder and a settings
 * file, and only then builds the frame on them; on the way out the frame goes first and the folder
 * after it. DialogScript takes the user's place at modal dialogs, so its answers must be queued
 * before the action that opens one. The checks at the end read the widgets themselves and take
 * only the number of bits from the register model.
 */
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/richmsgdlg.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace testing_support {

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition is tested before the clock, so it is tried at least once, even with a zero
        // timeout.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // With true, a call made while another yield is running returns quietly, as can happen
        // when a dialog answer pumps from inside an event handler.
        wxTheApp->Yield(true);
        // Destroy() leaves a frame to be deleted at idle time, so waits for a frame to vanish
        // depend on this call.
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void pumpFor(std::chrono::milliseconds duration)
{
    pumpUntil([] { return false; }, duration);
}

void sendMenu(TessarinFrm& frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame);
    // The handlers run before this returns, including any modal dialog they open.
    frame.ProcessWindowEvent(event);
}

void pressLeft(wxWindow* target)
{
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(target);
    press.SetId(target->GetId());
    target->ProcessWindowEvent(press);
}

wxRect screenRect(const wxWindow* window)
{
    return wxRect(window->GetScreenPosition(), window->GetSize());
}

wxString clipboardText()
{
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data))
        return "<no text>";
    return data.GetText();
}

void setClipboard(const wxString& text)
{
    wxClipboardLocker lock;
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_FALSE(!lock);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

namespace {

void restoreOwnerAccess(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Setting permissions follows links, so a link is skipped to leave its target alone.
    if (fs::is_symlink(path, ignored))
        return;
    // The folder gets its access back before it is listed; without read and search rights its
    // entries could not be reached.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    if (fs::is_directory(path, ignored))
        for (const auto& entry : fs::directory_iterator(path, ignored))
            restoreOwnerAccess(entry.path());
}

} // namespace

TempDir::TempDir()
{
    wxString base = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/tessarin-test-");
    // The call above reserves a unique name by creating an empty file, which must go before a
    // folder can take that name.
    wxRemoveFile(base);
    wxFileName::Mkdir(base, 0700);
    m_path = base;
}

TempDir::~TempDir()
{
    // Tests may have made parts read-only; give write access back first.
    // Done in-process: a child process is waited for through SIGCHLD, which
    // ThreadSanitizer holds back from a thread blocked in the toolkit's select.
    restoreOwnerAccess(m_path.utf8_string());
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString TempDir::file(const wxString& name) const
{
    return m_path + "/" + name;
}

wxString TempDir::write(const wxString& name, const std::string& bytes) const
{
    const wxString path = file(name);
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream closes as the function ends, so the file is complete when the caller gets the
    // path.
    return path;
}

std::string readFile(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DialogScript::DialogScript()
{
    Register();
}

DialogScript::~DialogScript()
{
    Unregister();
}

DialogScript& DialogScript::then(int id, bool tickCheckBox)
{
    m_answers.push_back({id, tickCheckBox, {}, {}});
    return *this;
}

DialogScript& DialogScript::thenFile(const wxString& path, int id)
{
    m_answers.push_back({id, false, path, {}});
    return *this;
}

DialogScript& DialogScript::thenDo(std::function<void(wxDialog&)> prepare, int id)
{
    m_answers.push_back({id, false, wxString(), std::move(prepare)});
    return *this;
}

// Records the dialog, then takes the next answer. Returning an id other than wxID_NONE keeps the
// toolkit from showing the dialog and becomes the result of ShowModal().
int DialogScript::Enter(wxDialog* dialog)
{
    ShownDialog record;
    record.title = dialog->GetTitle();
    // Tested before the plain message dialog, because a rich one also derives from
    // wxMessageDialogBase.
    if (auto* rich = dynamic_cast<wxRichMessageDialog*>(dialog)) {
        record.kind = "rich";
        record.message = rich->GetMessage();
        record.style = rich->GetMessageDialogStyle();
        record.checkBoxText = rich->GetCheckBoxText();
    } else if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        record.kind = "message";
        record.message = message->GetMessage();
        record.style = message->GetMessageDialogStyle();
    } else if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
        record.kind = "file";
        record.title = file->GetMessage();
        record.directory = file->GetDirectory();
        record.wildcard = file->GetWildcard();
        record.style = file->GetWindowStyle();
    } else {
        record.kind = "other";
    }
    m_shown.push_back(record);

    if (m_answers.empty()) {
        ++m_unexpected;
        ADD_FAILURE() << "unexpected dialog \"" << record.title.utf8_string() << "\": "
                      << record.message.utf8_string();
        return wxID_CANCEL;
    }
    // Copied and removed before prepare runs, so a dialog opened from within prepare gets the next
    // answer, not this one again.
    const Answer answer = m_answers.front();
    m_answers.pop_front();

    if (answer.prepare)
        answer.prepare(*dialog);
    if (auto* rich = dynamic_cast<wxRichMessageDialog*>(dialog); rich && answer.tickCheckBox)
        rich->ShowCheckBox(rich->GetCheckBoxText(), true);
    if (auto* file = dynamic_cast<wxFileDialog*>(dialog); file && !answer.path.empty()) {
        file->SetPath(answer.path);
        // GTK applies the path asynchronously.
        pumpUntil([&] { return file->GetPath() == answer.path; }, std::chrono::milliseconds(2000));
    }
    return answer.id;
}

void writeQuietSettings(const wxString& configFolder, const std::string& extraSettingsLines,
                        const std::string& extraGroups)
{
    std::ofstream out((configFolder + "/Tessarin.ini").utf8_string(), std::ios::binary);
    // The extra lines fall inside [Settings] and must bring their own line ends; extraGroups
    // follows directly and needs its own group headers.
    out << "[Settings]\nUpdateServer=127.0.0.1:1\n" << extraSettingsLines << extraGroups;
}

FrameFixture::FrameFixture(bool show, const std::string& extraSettingsLines,
                           const std::string& extraGroups)
{
    m_profiles = m_dir.file("profiles");
    wxFileName::Mkdir(m_profiles, 0700);
    writeQuietSettings(m_dir.path(), extraSettingsLines, extraGroups);
    open(show);
}

FrameFixture::~FrameFixture()
{
    if (m_frame) {
        m_frame->Destroy();
        // The weak reference turns null once the frame is deleted. Waiting for that keeps the
        // folder in place while the frame still exists, since m_dir is removed only after this
        // body.
        pumpUntil([&] { return !m_frame; }, std::chrono::milliseconds(3000));
    }
}

wxString FrameFixture::iniPath() const
{
    return m_dir.file("Tessarin.ini");
}

void FrameFixture::open(bool show)
{
    auto* frame = new TessarinFrm(m_profiles, m_dir.path(), nullptr);
    m_frame = frame;
    if (show) {
        frame->Show();
        // m_frame is tested first because the frame could be destroyed while events are pumped.
        pumpUntil([&] { return m_frame && m_frame->IsShownOnScreen(); });
        pumpFor(std::chrono::milliseconds(100));
    }
}

void FrameFixture::closeAndWait()
{
    ASSERT_TRUE(m_frame);
    // Close() without force can be vetoed; the frame then stays and the wait below fails at its
    // timeout.
    m_frame->Close();
    ASSERT_TRUE(pumpUntil([&] { return !m_frame; }));
}

void FrameFixture::reopen(bool show)
{
    if (m_frame)
        closeAndWait();
    // The new frame gets the same folders, so settings and profiles written earlier are still
    // there.
    open(show);
}

} // namespace testing_support

// Adds up the boxes that read exactly "1"; other text counts as 0. Boxes 0 and 4 at "1" give 1 +
// 16 = 17.
std::uint64_t TessarinFrmTestAccess::boxesValue(TessarinFrm& f)
{
    std::uint64_t value = 0;
    for (int n = 0; n < model(f).bits(); ++n)
        if (bit(f, n)->GetValue() == "1")
            value |= std::uint64_t{1} << n;
    return value;
}

// Stops at the first box whose text and font weight disagree, bold for "1" and normal for "0"; why
// is written only then.
bool TessarinFrmTestAccess::boxesConsistent(TessarinFrm& f, wxString* why)
{
    for (int n = 0; n < model(f).bits(); ++n) {
        const wxString text = bit(f, n)->GetValue();
        const wxFont font = bit(f, n)->GetFont();
        const bool ok = (text == "1" && font.GetWeight() == wxFONTWEIGHT_BOLD) ||
                        (text == "0" && font.GetWeight() == wxFONTWEIGHT_NORMAL);
        if (!ok) {
            if (why)
                *why = wxString::Format("bit %d reads \"%s\" with weight %d", n, text,
                                        static_cast<int>(font.GetWeight()));
            return false;
        }
    }
    return true;
}
