/*
 * Takes a file lock for the length of a save and clears away temporaries that earlier saves left
 * behind. The constructor opens the lock file and polls until it gets the lock, runs out of time
 * or finds that locking does not work; the destructor gives the lock up. Both parts find their
 * files through split(), so they look beside the path they are given.
 */
#include "settings/SettingsLock.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <string>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

constexpr std::chrono::milliseconds kRetrySlice{20};

struct PathParts {
    std::string folder; // "." for a bare name
    std::string name;
};

PathParts split(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    // "/a.ini" gives "/" and "a.ini", since cutting at slash 0 would leave an empty folder;
    // "x/a.ini" gives "x" and "a.ini".
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool isTemporaryOf(const std::string& entry, const std::string& name)
{
    // ".NAME." and the six characters mkstemp puts in place of XXXXXX.
    const std::string prefix = "." + name + ".";
    // The exact length also keeps the lock file out: for "Tessarin.ini" a temporary has 14 + 6 =
    // 20 characters, ".Tessarin.ini.lock" only 18.
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

} // namespace

wxString settingsLockPath(const wxString& settingsPath)
{
    const PathParts parts = split(settingsPath.utf8_string());
    return wxString::FromUTF8(parts.folder + "/." + parts.name + ".lock");
}

SettingsLock::SettingsLock(const wxString& settingsPath, std::chrono::milliseconds wait)
{
    const std::string lockPath = settingsLockPath(settingsPath).utf8_string();
    // Never through a link: the lock file is ours, beside the settings.
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The lock belongs to this open of the file, so a second SettingsLock in the same process
        // is held off too.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = State::Held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: as if there were no lock file.
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        // Tested after an attempt, so even a wait of zero tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_state = State::Busy;
            return;
        }
        std::this_thread::sleep_for(kRetrySlice);
    }
}

SettingsLock::~SettingsLock()
{
    // Closing the file releases the lock; the file stays for the next save.
    if (m_fd >= 0)
        ::close(m_fd);
}

int removeStaleTemporaries(const wxString& target, std::chrono::seconds olderThan)
{
    const PathParts parts = split(target.utf8_string());
    DIR* const folder = ::opendir(parts.folder.c_str());
    if (folder == nullptr)
        return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, parts.name))
            continue;
        const std::string path = parts.folder + "/" + name;
        struct stat info {};
        // lstat does not follow links, so a link with a matching name fails the regular-file test
        // and stays.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        // A modification time in the future gives a negative age, and the file is kept.
        if (now - info.st_mtime < static_cast<std::time_t>(olderThan.count()))
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

} // namespace tessarin
