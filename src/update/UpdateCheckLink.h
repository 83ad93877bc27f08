#pragma once
// The one thing the frame and its update worker share. The worker reaches
// the window only through here; the frame cuts the link when it closes, and
// from then on every call returns at once and nothing touches the window.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <wx/string.h>

#include "update/UpdateDatabase.h"

class wxEvent;
class wxEvtHandler;
class wxMessageDialog;

class UpdateCheckLink : public std::enable_shared_from_this<UpdateCheckLink>
{
public:
    explicit UpdateCheckLink(wxEvtHandler* frame);
    UpdateCheckLink(const UpdateCheckLink&) = delete;
    UpdateCheckLink& operator=(const UpdateCheckLink&) = delete;

    // GUI thread.
    void detach();

    // Worker thread. Each returns false (or nothing) once the link is cut.
    bool attached() const;
    bool post(const wxEvent& event);
    // Shows the box on the GUI thread and returns what wxMessageBox would.
    std::optional<int> ask(const tessarin::updates::UpdateBox& box);
    bool launchBrowser(const wxString& url);
    bool sleepFor(std::chrono::milliseconds duration);

private:
    bool runOnGuiThread(std::function<void()> job);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    wxEvtHandler* m_frame; // null once cut
    // Touched on the GUI thread only.
    wxMessageDialog* m_openBox = nullptr;
};
