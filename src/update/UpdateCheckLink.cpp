#include "UpdateCheckLink.h"

#include <memory>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The native box runs its own GTK loop, which EndModal does not reach; a
// response is what ends it, as if the user had pressed Escape.
void cancelNativeBox(wxMessageDialog& box)
{
#ifdef __WXGTK__
    if (box.GetHandle())
        gtk_dialog_response(GTK_DIALOG(box.GetHandle()), GTK_RESPONSE_CANCEL);
#else
    box.EndModal(wxID_CANCEL);
#endif
}

// wxMessageBox's own translation of the dialog's answer.
int asMessageBoxAnswer(int id)
{
    switch (id) {
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_OK:
        return wxOK;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxCANCEL;
    }
}

} // namespace

UpdateCheckLink::UpdateCheckLink(wxEvtHandler* frame)
    : m_frame(frame)
{
}

void UpdateCheckLink::detach()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frame = nullptr;
    }
    m_changed.notify_all();
    if (m_openBox) {
        // The box's parent is the window that is going; it must neither
        // outlive it as an orphan nor reach back into it when it unwinds.
        m_openBox->SetParent(nullptr);
        cancelNativeBox(*m_openBox);
    }
}

bool UpdateCheckLink::attached() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frame != nullptr;
}

bool UpdateCheckLink::post(const wxEvent& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_frame)
        return false;
    wxPostEvent(m_frame, event);
    return true;
}

bool UpdateCheckLink::runOnGuiThread(std::function<void()> job)
{
    auto done = std::make_shared<bool>(false); // guarded by m_mutex
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_frame)
        return false;
    // Queued on the application, not the frame: the frame may be deleted
    // while the job runs (a box's loop is nested in it), and the job must
    // not unwind into it. A job whose turn comes after the cut does nothing.
    wxTheApp->CallAfter([self = shared_from_this(), job = std::move(job), done] {
        if (!self->attached())
            return;
        job();
        {
            std::lock_guard<std::mutex> relock(self->m_mutex);
            *done = true;
        }
        self->m_changed.notify_all();
    });
    m_changed.wait(lock, [&] { return *done || !m_frame; });
    return *done && m_frame;
}

std::optional<int> UpdateCheckLink::ask(const tessarin::updates::UpdateBox& box)
{
    auto answer = std::make_shared<int>(wxCANCEL);
    const bool shown = runOnGuiThread([this, box, answer] {
        // No parent: the toolkit makes the box modal to the main window.
        wxMessageDialog dialog(nullptr, box.text, box.caption, box.style);
        m_openBox = &dialog;
        const int id = dialog.ShowModal();
        m_openBox = nullptr;
        *answer = asMessageBoxAnswer(id);
    });
    if (!shown)
        return std::nullopt;
    return *answer;
}

bool UpdateCheckLink::launchBrowser(const wxString& url)
{
    // The launcher reports nothing the user has to know about.
    return runOnGuiThread([url] { wxLaunchDefaultBrowser(url, 0); });
}

bool UpdateCheckLink::sleepFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_frame)
        return false;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    while (m_frame) {
        if (Clock::now() >= deadline)
            return true;
        m_changed.wait_until(lock, deadline);
    }
    return false;
}
