#pragma once
// The one thing the frame and its update worker share. The worker reaches
// the window only through here; the frame cuts the link when it closes, and
// from then on every call returns at once and nothing touches the window.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "UpdateDatabase.h"

class wxEvent;
class wxEvtHandler;
class wxMessageDialog;

class UpdateCheckLink : public std::enable_shared_from_this<UpdateCheckLink>
{
public:
    // sleepScale only shortens the waits a test sits through; the durations
    // asked for are recorded unscaled.
    explicit UpdateCheckLink(wxEvtHandler* frame, double sleepScale = 1.0);
    UpdateCheckLink(const UpdateCheckLink&) = delete;
    UpdateCheckLink& operator=(const UpdateCheckLink&) = delete;

    // GUI thread.
    void detach();
    void setSleepScale(double scale);
    bool boxOpen() const { return m_openBox != nullptr; }

    // Worker thread. Each returns false (or nothing) once the link is cut.
    bool attached() const;
    bool post(const wxEvent& event);
    // Shows the box on the GUI thread and returns what wxMessageBox would.
    std::optional<int> ask(const tessarin::updates::UpdateBox& box);
    bool launchBrowser(const wxString& url);
    bool sleepFor(std::chrono::milliseconds duration);

    // What the worker asked for, for anyone checking its steps.
    std::vector<std::chrono::milliseconds> requestedSleeps() const;
    int delivered() const;

private:
    bool runOnGuiThread(std::function<void()> job);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    wxEvtHandler* m_frame; // null once cut
    double m_sleepScale;
    std::vector<std::chrono::milliseconds> m_sleeps;
    int m_delivered = 0;
    // Touched on the GUI thread only.
    wxMessageDialog* m_openBox = nullptr;
};
