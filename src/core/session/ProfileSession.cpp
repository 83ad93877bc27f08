#include "session/ProfileSession.h"

#include "settings/SettingsStore.h"
#include "text/WindowTitle.h"

#include <algorithm>

#include <wx/file.h>
#include <wx/filename.h>

namespace tessarin {

namespace {

// Two names of one file are one entry: "~/a.tspr", "/home/me/x/../a.tspr"
// and "/home/me/a.tspr" alike. Links are not followed, and case counts.
wxString sameFileKey(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

} // namespace

ProfileSession::ProfileSession(SettingsStore& settings) : m_settings(settings)
{
    replaceRecent(m_settings.recentFiles());
}

wxString ProfileSession::startupProfile() const
{
    return m_settings.loadLastProfile() ? m_settings.lastUsedProfile() : wxString();
}

bool ProfileSession::loadLastProfile() const
{
    return m_settings.loadLastProfile();
}

void ProfileSession::setLoadLastProfile(bool load)
{
    m_settings.setLoadLastProfile(load);
}

ProfileLoad ProfileSession::load(const wxString& path, bool isStartup)
{
    ProfileLoad answer;
    // A folder counts as missing, like any path that is not a file.
    if (!wxFile::Exists(path)) {
        answer.outcome = isStartup ? ProfileLoad::Outcome::MissingAtStartup : ProfileLoad::Outcome::Missing;
        return answer;
    }
    // The file may have changed since the check above (even into a FIFO);
    // the read opens it once, without blocking, and judges what it opened.
    const ProfileLines read = readProfileLines(path);
    if (!read) {
        answer.outcome = ProfileLoad::Outcome::Unreadable;
        // A file refused for its size says which limit it broke, so the
        // user is not left guessing why a real file will not open.
        answer.problem = read.overLimit() ? "Unable to open profile.\n\n" + describeProfileFailure(path, read)
                                          : wxString("Unable to open profile.");
        answer.cannotOpen = !read.overLimit() && read.readFailure == ReadFailure::CannotOpen;
        return answer;
    }
    answer.outcome = ProfileLoad::Outcome::Loaded;
    answer.layout = interpretProfileLines(read.lines);
    answer.title = windowTitle(path);
    addRecent(path);
    m_settings.recentAdded(path);
    m_settings.setLastUsedProfile(path);
    return answer;
}

wxString ProfileSession::unload()
{
    m_settings.setLastUsedProfile(wxString());
    return windowTitle(wxString());
}

bool ProfileSession::removesMissingWithoutAsking() const
{
    return m_settings.removeMissingProfiles();
}

void ProfileSession::rememberMissingChoice(bool remove)
{
    m_settings.setRemoveMissingProfiles(remove);
}

void ProfileSession::forget(const wxString& path)
{
    const auto entry = std::find(m_recent.begin(), m_recent.end(), path);
    if (entry != m_recent.end())
        m_recent.erase(entry);
    m_settings.recentRemoved(path);
}

std::optional<wxString> ProfileSession::recentEntry(std::size_t index) const
{
    if (index >= m_recent.size())
        return std::nullopt;
    return m_recent[index];
}

ProfileSession::Saved ProfileSession::save()
{
    const SettingsStore::SaveOutcome outcome = m_settings.save();
    if (outcome.saved)
        replaceRecent(outcome.recent);
    return {outcome.saved, outcome.problem, outcome.deferred};
}

void ProfileSession::addRecent(const wxString& path)
{
    const wxString key = sameFileKey(path);
    const auto same = std::find_if(m_recent.begin(), m_recent.end(),
                                   [&](const wxString& entry) { return sameFileKey(entry) == key; });
    if (same != m_recent.end())
        m_recent.erase(same);
    else if (m_recent.size() == kRecentCapacity)
        m_recent.pop_back();
    m_recent.insert(m_recent.begin(), path);
}

void ProfileSession::replaceRecent(const std::vector<wxString>& newestFirst)
{
    m_recent.clear();
    for (auto entry = newestFirst.rbegin(); entry != newestFirst.rend(); ++entry)
        addRecent(*entry);
}

} // namespace tessarin
