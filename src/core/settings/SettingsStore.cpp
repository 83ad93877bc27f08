/*
 * Keeps the settings in memory and merges this window's changes into the file on disk when saving.
 * Reads go to the local file first and then to an optional global one, while writes touch only the
 * local copy and are noted as pending. save() takes the lock, reads the file afresh, applies the
 * pending keys and recent-list changes to that copy and replaces the file with it. Only after the
 * replacement succeeds does the merged copy become the local one and the pending changes go, so a
 * failed save can be repeated. A file that exists but is refused is never written over.
 */
#include "settings/SettingsStore.h"

#include "settings/AssertsOff.h"
#include "files/AtomicFile.h"
#include "files/FileBytes.h"
#include "files/ReadLimits.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsLock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>


#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>

namespace tessarin {

namespace keys = settings;

namespace {

// The same number as ProfileSession::kRecentCapacity, though set separately: a smaller one here
// would shorten the list that a save hands back to the session.
constexpr std::size_t kRecentEntries = 9;

wxString absoluteKey(const char* group, const char* key)
{
    return wxString(group) + "/" + key;
}

wxString recentKey(std::size_t index)
{
    return wxString::Format("%s/file%zu", keys::kRecentFilesGroup, index + 1);
}

// A save that finds the file locked waits this long at most.
constexpr std::chrono::milliseconds kLockWait{2000};
// Saves that found the file locked, one after the other, before the user is told.
constexpr int kBusySavesBeforeSaying = 3;
// A temporary this old is no save in progress: its writer was killed.
constexpr std::chrono::seconds kStaleTemporaryAge{10};

// The file a save replaces: a symlink's target, whose folder holds the
// temporaries.
wxString replacedFile(const wxString& path)
{
    char* const resolved = ::realpath(path.fn_str(), nullptr);
    // realpath fails for a file that does not exist yet, as on a first save; the path itself is
    // then the one to replace.
    if (resolved == nullptr)
        return path;
    const wxString target = wxString::FromUTF8(resolved);
    std::free(resolved);
    return target.empty() ? path : target;
}

// The length is passed in because one of the byte order marks begins with zero bytes, where a C
// string would end.
bool startsWith(const std::string& bytes, const char* prefix, std::size_t length)
{
    return bytes.size() >= length && bytes.compare(0, length, prefix, length) == 0;
}

std::unique_ptr<wxFileConfig> configFromText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The stream reads straight from the buffer above, which must therefore live until the parser
    // is done.
    wxMemoryInputStream in(utf8.data(), utf8.length());
    // The parser asserts on a hand-edited line such as "=value"; it drops
    // the line either way and logs what it skipped.
    const AssertsOff quiet;
    return std::make_unique<wxFileConfig>(in, wxConvUTF8);
}

std::string configText(wxFileConfig& config)
{
    wxMemoryOutputStream out;
    config.Save(out, wxConvUTF8);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Through symlinks: a dangling one is a first start, its file still to come.
bool pathExists(const wxString& path)
{
    struct stat info {};
    // Any failure but ENOENT, such as a folder that may not be searched, counts as existing. The
    // read that follows can then refuse the file, instead of the store starting empty and later
    // saving over it.
    return ::stat(path.fn_str(), &info) == 0 || errno != ENOENT;
}

// Gives a whole sentence, because save() appends another to it.
wxString refusalText(const wxString& path, ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::TooLarge:
        return wxString::Format("The settings file \"%s\" is larger than %s, the most Tessarin reads.", path,
                                sizeText(limits::kSettingsBytes));
    case ReadFailure::NotRegularFile:
        return wxString::Format("The settings file \"%s\" is not a regular file.", path);
    default:
        return wxString::Format("The settings file \"%s\" cannot be read.", path);
    }
}

struct DiskRead {
    std::unique_ptr<wxFileConfig> config; // empty when refused
    wxString refusal;
};

DiskRead readSettingsFile(const wxString& path)
{
    DiskRead read;
    if (path.empty() || !pathExists(path)) {
        read.config = configFromText(wxString());
        return read;
    }
    const FileContents contents = readFileBytes(path, limits::kSettingsBytes);
    if (!contents) {
        read.refusal = refusalText(path, contents.failure);
        return read;
    }
    read.config = configFromText(decodeSettingsText(contents.bytes));
    return read;
}

std::vector<wxString> recentList(const wxFileConfig& config)
{
    std::vector<wxString> list;
    for (std::size_t i = 0; i < kRecentEntries; ++i) {
        wxString entry;
        // The first missing or empty key ends the list: with file1 and file3 filled but file2
        // empty, only file1 is read.
        if (!config.Read(recentKey(i), &entry) || entry.empty())
            break;
        list.push_back(entry);
    }
    return list;
}

} // namespace

wxString decodeSettingsText(const std::string& bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return decodeSettingsText(bytes.substr(3));
    // Wide encodings cannot be split at a byte; they are taken whole.
    if (startsWith(bytes, "\xFF\xFE", 2) || startsWith(bytes, "\xFE\xFF", 2) ||
        startsWith(bytes, "\x00\x00\xFE\xFF", 4))
        return wxString(bytes.data(), wxConvAuto(), bytes.size());

    wxString text;
    text.reserve(bytes.size());
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const char* line = bytes.data() + start;
        const std::size_t length = end - start;
        const wxString utf8 = wxString::FromUTF8(line, length);
        // FromUTF8 gives an empty string for bytes that are not valid UTF-8, and that line alone
        // is read as ISO 8859-1. A line "caf\xE9" becomes "café" while UTF-8 lines around it keep
        // their meaning.
        if (!utf8.empty() || length == 0)
            text += utf8;
        else
            text += wxString(line, wxConvISO8859_1, length);
        start = end;
    }
    return text;
}

SettingsStore::SettingsStore(wxString path, wxString globalPath) : m_path(std::move(path)), m_lockWait(kLockWait)
{
    DiskRead local = readSettingsFile(m_path);
    m_refusal = local.refusal;
    // After a refusal an empty configuration stands in, so the getters need no null check;
    // m_refusal is what stops save().
    m_local = local.config ? std::move(local.config) : configFromText(wxString());
    if (!globalPath.empty() && pathExists(globalPath)) {
        DiskRead global = readSettingsFile(globalPath);
        // A refused global file leaves this null without a message, and the readers then do
        // without it.
        m_global = std::move(global.config);
    }
}

SettingsStore::~SettingsStore() = default;

std::optional<wxString> SettingsStore::readString(const wxString& key) const
{
    wxString value;
    if (m_local->Read(key, &value))
        return value;
    if (m_global && m_global->Read(key, &value))
        return value;
    return std::nullopt;
}

// A local value wins even when it is false: local "0" over global "1" gives false. With the key in
// neither file the answer is false.
bool SettingsStore::readBool(const wxString& key) const
{
    bool value = false;
    if (m_local->Read(key, &value))
        return value;
    if (m_global)
        m_global->Read(key, &value);
    return value;
}

// The getters see the new value at once; the noted key tells save() which values are this window's
// own.
void SettingsStore::write(const wxString& key, const wxString& value)
{
    m_local->Write(key, value);
    m_changedKeys.insert(key);
}

bool SettingsStore::loadLastProfile() const
{
    return readBool(absoluteKey(keys::kSettingsGroup, keys::kLoadLastProfile));
}

void SettingsStore::setLoadLastProfile(bool load)
{
    write(absoluteKey(keys::kSettingsGroup, keys::kLoadLastProfile), load ? "1" : "0");
}

wxString SettingsStore::lastUsedProfile() const
{
    return readString(absoluteKey(keys::kSettingsGroup, keys::kLastUsedProfile)).value_or(wxString());
}

// An empty name is stored as an empty value rather than removed, so a global file's last profile
// does not show through after an unload.
void SettingsStore::setLastUsedProfile(const wxString& profile)
{
    write(absoluteKey(keys::kSettingsGroup, keys::kLastUsedProfile), profile);
}

bool SettingsStore::removeMissingProfiles() const
{
    return readBool(absoluteKey(keys::kSettingsGroup, keys::kRemoveMissingProfiles));
}

void SettingsStore::setRemoveMissingProfiles(bool remove)
{
    write(absoluteKey(keys::kSettingsGroup, keys::kRemoveMissingProfiles), remove ? "1" : "0");
}

std::optional<wxString> SettingsStore::updateServer() const
{
    return readString(absoluteKey(keys::kSettingsGroup, keys::kUpdateServer));
}

std::optional<bool> SettingsStore::checkForUpdatesOnStartup() const
{
    const auto value = readString(absoluteKey(keys::kSettingsGroup, keys::kCheckForUpdatesOnStartup));
    // Only these two exact texts count; a value such as "yes" is treated like a missing key.
    if (value == wxString("1"))
        return true;
    if (value == wxString("0"))
        return false;
    return std::nullopt;
}

std::vector<wxString> SettingsStore::recentFiles() const
{
    std::vector<wxString> list = recentList(*m_local);
    // save() writes the whole group even for an empty list, so once a save has gone through, a
    // list the user emptied stays empty instead of falling back to the global one.
    if (list.empty() && m_global && !m_local->HasGroup(keys::kRecentFilesGroup))
        list = recentList(*m_global);
    return list;
}

void SettingsStore::recentAdded(const wxString& profile)
{
    m_recentChanges.emplace_back(RecentChange::Added, profile);
}

void SettingsStore::recentRemoved(const wxString& profile)
{
    m_recentChanges.emplace_back(RecentChange::Removed, profile);
}

SettingsStore::SaveOutcome SettingsStore::save()
{
    SaveOutcome outcome;
    if (!m_refusal.empty()) {
        outcome.problem = m_refusal + " Settings are not saved, so that file stays as it is.";
        return outcome;
    }
    // Read, merge and replace under the lock, so that no other window's save
    // falls between this one's read and its rename. A lock held elsewhere
    // for long is said only when it keeps happening; the changes wait here.
    const SettingsLock lock(m_path, m_lockWait);
    if (lock.state() == SettingsLock::State::Busy) {
        ++m_busySaves;
        // The first and second busy saves in a row are marked deferred, the third is not; a save
        // that gets past the lock starts the count again.
        outcome.deferred = m_busySaves < kBusySavesBeforeSaying;
        outcome.problem = wxString::Format(
            "The settings file \"%s\" was kept locked by another Tessarin at the last %d save(s).", m_path,
            m_busySaves);
        return outcome;
    }
    m_busySaves = 0;
    removeStaleTemporaries(replacedFile(m_path), kStaleTemporaryAge);

    DiskRead disk = readSettingsFile(m_path);
    if (!disk.config) {
        outcome.problem = disk.refusal + " Settings are not saved, so that file stays as it is.";
        return outcome;
    }
    wxFileConfig& merged = *disk.config;
    // Only keys set here are copied over, so a key another window saved in the meantime keeps its
    // newer value unless this window changed it too.
    for (const wxString& key : m_changedKeys) {
        wxString value;
        if (m_local->Read(key, &value))
            merged.Write(key, value);
    }

    std::vector<wxString> recent = recentList(merged);
    // The changes are replayed in order on the list from disk. With a, b, c on disk, adding c
    // gives c, a, b, and removing a then gives c, b. Entries match by exact text here;
    // ProfileSession folds different spellings of one file when it takes the list back.
    for (const auto& [change, profile] : m_recentChanges) {
        recent.erase(std::remove(recent.begin(), recent.end(), profile), recent.end());
        if (change == RecentChange::Added)
            recent.insert(recent.begin(), profile);
    }
    if (recent.size() > kRecentEntries)
        recent.resize(kRecentEntries);
    // All nine keys, the unused ones empty, as the recent list always wrote them.
    for (std::size_t i = 0; i < kRecentEntries; ++i)
        merged.Write(recentKey(i), i < recent.size() ? recent[i] : wxString());

    const ReplaceResult replaced = replaceFileContents(m_path, configText(merged));
    if (!replaced) {
        outcome.problem = describeReplaceFailure(m_path, replaced);
        return outcome;
    }
    // From here on the getters also see what other windows had saved. Clearing the pending changes
    // any earlier would lose them when the replacement fails.
    m_local = std::move(disk.config);
    m_changedKeys.clear();
    m_recentChanges.clear();
    outcome.saved = true;
    outcome.recent = std::move(recent);
    return outcome;
}

} // namespace tessarin
