#pragma once
// Two windows on one settings folder save in turn: each save holds an
// advisory lock (flock) on a file beside the settings file while it reads,
// merges and replaces it, so one window's save never drops what another
// wrote a moment before. A save waits for the lock only briefly, so the
// window is never held up for long.

#include <chrono>

#include <wx/string.h>

namespace tessarin {

class SettingsLock
{
public:
    enum class State {
        Held,        // ours until destroyed
        Busy,        // another holder kept it past the wait
        Unavailable, // no lock file could be made (a read-only folder): saves go on unlocked
    };

    // Tries for up to WAIT to lock ".NAME.lock" beside SETTINGSPATH.
    SettingsLock(const wxString& settingsPath, std::chrono::milliseconds wait);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

// The lock file of SETTINGSPATH: ".Tessarin.ini.lock" beside "Tessarin.ini".
wxString settingsLockPath(const wxString& settingsPath);

// Removes the temporaries a save that was killed left beside TARGET (the
// file the settings are written to): ".NAME.XXXXXX" with six letters and
// digits, regular files of this user, older than OLDERTHAN so that a save
// of another program still writing its own is left alone. Called with the
// lock held. Returns how many were removed.
int removeStaleTemporaries(const wxString& target, std::chrono::seconds olderThan);

} // namespace tessarin
