#pragma once
// Tessarin.ini: read once with a bound, written whenever something changes,
// and merged with what is on disk at every write, so that a second instance
// on the same folder, a crash or a logout loses nothing.

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <wx/string.h>

class wxFileConfig;

namespace tessarin {

class SettingsStore
{
public:
    // Reads PATH at once. A missing file is a first start; a file that is
    // too large or cannot be read is refused: the defaults apply and that
    // file is never written over. GLOBAL_PATH is the read-only layer under
    // it (the toolkit's system-wide file for the program), empty for none.
    SettingsStore(wxString path, wxString globalPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const wxString& path() const { return m_path; }
    // Why the file was refused, or empty when it was read (or is missing).
    const wxString& refusal() const { return m_refusal; }

    bool loadLastProfile() const;
    void setLoadLastProfile(bool load);
    wxString lastUsedProfile() const;
    void setLastUsedProfile(const wxString& profile);
    bool removeMissingProfiles() const;
    void setRemoveMissingProfiles(bool remove);
    // Nothing when the key is absent.
    std::optional<wxString> updateServer() const;
    // Nothing when the key is absent or is neither 1 nor 0, so that the
    // build's default applies.
    std::optional<bool> checkForUpdatesOnStartup() const;

    // Most recent first, as stored; ends at the first empty key.
    std::vector<wxString> recentFiles() const;
    // What this instance did to the list; replayed over the list on disk at
    // every save, so another instance's entries survive.
    void recentAdded(const wxString& profile);
    void recentRemoved(const wxString& profile);

    struct SaveOutcome {
        bool saved = false;
        wxString problem;                // why not, for the user
        bool deferred = false;           // only busy for now (another window saving):
                                         // not worth a word yet, the next save tries again
        std::vector<wxString> recent;    // the merged list, when saved
    };
    // Under the settings lock (see SettingsLock), re-reads the file, applies
    // this instance's changes to it and replaces it atomically, then removes
    // temporaries a killed save left. Unsaved changes are kept for the next
    // try; a file another window keeps locked past the wait is only reported
    // after a few saves in a row found it so.
    SaveOutcome save();
    // How long a save waits for another window's save (2 s).
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

private:
    std::optional<wxString> readString(const wxString& key) const;
    bool readBool(const wxString& key) const;
    void write(const wxString& key, const wxString& value);

    enum class RecentChange { Added, Removed };

    wxString m_path;
    wxString m_refusal;
    std::unique_ptr<wxFileConfig> m_local;
    std::unique_ptr<wxFileConfig> m_global;
    std::set<wxString> m_changedKeys;
    std::vector<std::pair<RecentChange, wxString>> m_recentChanges;
    std::chrono::milliseconds m_lockWait;
    int m_busySaves = 0;
};

// Settings text as the program reads it: a byte-order mark picks UTF-8, -16
// or -32; without one each line is UTF-8 where it is valid and ISO-8859-1
// where it is not, so one stray byte costs that line and no other.
wxString decodeSettingsText(const std::string& bytes);

} // namespace tessarin
