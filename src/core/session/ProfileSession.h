#pragma once
// The window's profile in one place, without a window: what to load at
// start, what a load or an unload brings (the layout, the title, the settings
// to write), the recent-profiles list and what becomes of a profile that is
// gone. The window shows what it answers; the list here is the only one, and
// the menu is drawn from it.

#include <cstddef>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileRules.h"

namespace tessarin {

class SettingsStore;

struct ProfileLoad {
    enum class Outcome {
        Loaded,
        // No such file: the user is asked whether to forget it, or told.
        Missing,
        // No such file at start-up, when the user asked for nothing: the
        // setting stays, so the next start tries again (the file may live
        // on a drive not yet mounted).
        MissingAtStartup,
        Unreadable,
    };
    Outcome outcome = Outcome::Missing;
    ProfileLayout layout;      // Loaded
    wxString title;            // Loaded: the window's title
    wxString problem;          // Unreadable: what the user is told
    bool cannotOpen = false;   // Unreadable: the file would not open at all
};

class ProfileSession
{
public:
    // The list starts as the settings file holds it.
    explicit ProfileSession(SettingsStore& settings);

    // The profile to load as the window opens, or empty for none.
    wxString startupProfile() const;
    bool loadLastProfile() const;
    void setLoadLastProfile(bool load);

    // Reads PATH once; when it is a profile, it heads the recent list and is
    // the last one used.
    ProfileLoad load(const wxString& path, bool isStartup);
    // No profile: the last one used is forgotten. Gives the window's title.
    wxString unload();

    // A profile that is gone: removed from the list without asking, once
    // the user said so for good.
    bool removesMissingWithoutAsking() const;
    void rememberMissingChoice(bool remove);
    // Takes PATH off the recent list.
    void forget(const wxString& path);

    // Newest first, at most kRecentCapacity entries.
    const std::vector<wxString>& recent() const { return m_recent; }
    std::optional<wxString> recentEntry(std::size_t index) const;
    static constexpr std::size_t kRecentCapacity = 9;

    struct Saved {
        bool saved = false;
        wxString problem;      // why not, for the user
        bool deferred = false; // another window was saving: the next save tries again
    };
    // Writes the settings; the recent list becomes the one on disk, which
    // another instance on the same folder may have added to.
    Saved save();

private:
    void addRecent(const wxString& path);
    void replaceRecent(const std::vector<wxString>& newestFirst);

    SettingsStore& m_settings;
    std::vector<wxString> m_recent;
};

} // namespace tessarin
