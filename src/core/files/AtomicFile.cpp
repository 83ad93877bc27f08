#include "files/AtomicFile.h"

#include "files/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a write to PATH must land: PATH itself, or the file its symlinks
// lead to (which may not exist yet: a dangling link is a file to create).
std::string resolveTarget(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0)
            return current;
        link.resize(static_cast<std::size_t>(length));
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
    return current;
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

ReplaceResult failed(ReplaceFailure failure, const std::string& target)
{
    ReplaceResult result;
    result.failure = failure;
    result.error = errno;
    result.target = wxString(target.c_str(), *wxConvFileName);
    return result;
}

} // namespace

ReplaceResult replaceFileContents(const wxString& path, const std::string& bytes, bool durable)
{
    const std::string target = resolveTarget(std::string(path.fn_str()));
    const std::string folder = folderOf(target);

    mode_t mode = 0666;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        // Renaming over a read-only file would succeed in a writable folder;
        // the user made it read-only to keep it as it is. Root may write
        // anything, so the mode bits are what tell the user's wish.
        const bool noWriteBits = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
        if (noWriteBits || ::access(target.c_str(), W_OK) != 0)
            return failed(ReplaceFailure::ReadOnly, target);
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }

    const auto slash = target.find_last_of('/');
    std::string temporary = folder + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) +
                            ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return failed(ReplaceFailure::CannotCreate, target);

    const bool written = writeAll(file.get(), bytes) && ::fchmod(file.get(), mode) == 0 &&
                         (!durable || ::fsync(file.get()) == 0);
    if (!written || !file.close()) {
        const ReplaceResult result = failed(ReplaceFailure::WriteFailed, target);
        ::unlink(temporary.c_str());
        return result;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const ReplaceResult result = failed(ReplaceFailure::RenameFailed, target);
        ::unlink(temporary.c_str());
        return result;
    }
    // The rename itself lives in the folder: without this a power cut can
    // still bring back the old name.
    if (durable) {
        const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() >= 0)
            ::fsync(dir.get());
    }

    ReplaceResult result;
    result.target = wxString(target.c_str(), *wxConvFileName);
    return result;
}

FileBatch::FileBatch() = default;

FileBatch::~FileBatch()
{
    if (folder_ >= 0)
        ::close(folder_);
    for (const int fd : devices_)
        ::close(fd);
}

bool FileBatch::enter(const std::string& folder, bool fresh)
{
    if (folder_ >= 0)
        ::close(folder_);
    folderPath_ = folder;
    fresh_ = fresh;
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        return false;
    struct stat info {};
    if (::fstat(folder_, &info) != 0)
        return false;
    const auto id = static_cast<unsigned long>(info.st_dev);
    if (std::find(deviceIds_.begin(), deviceIds_.end(), id) == deviceIds_.end()) {
        const int kept = ::fcntl(folder_, F_DUPFD_CLOEXEC, 0);
        if (kept < 0)
            return false;
        deviceIds_.push_back(id);
        devices_.push_back(kept);
    }
    return true;
}

// A new file made whole before it has a name, then given one: nothing
// half-written is ever seen under it, and no temporary name is made and
// renamed. Nothing when the file system cannot (no O_TMPFILE), or NAME
// turned out to exist (errno EEXIST); the caller then takes the long way.
std::optional<ReplaceResult> FileBatch::createWhole(const std::string& name, const std::string& bytes)
{
    if (!unnamedFiles_)
        return std::nullopt;
    Descriptor file(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
            unnamedFiles_ = false;
            return std::nullopt;
        }
        return failed(ReplaceFailure::CannotCreate, folderPath_ + "/" + name);
    }
    if (!writeAll(file.get(), bytes))
        return failed(ReplaceFailure::WriteFailed, folderPath_ + "/" + name);
    // Linking by descriptor needs a privilege most users lack; through
    // /proc it needs none.
    int linked = linkByDescriptor_ ? ::linkat(file.get(), "", folder_, name.c_str(), AT_EMPTY_PATH) : -1;
    if (linked != 0 && errno != EEXIST) {
        linkByDescriptor_ = false;
        char proc[40];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", file.get());
        linked = ::linkat(AT_FDCWD, proc, folder_, name.c_str(), AT_SYMLINK_FOLLOW);
    }
    if (linked != 0) {
        if (errno == EEXIST)
            return std::nullopt;
        unnamedFiles_ = false; // no /proc: named temporaries from here on
        return std::nullopt;
    }
    if (!file.close())
        return failed(ReplaceFailure::WriteFailed, folderPath_ + "/" + name);
    return ReplaceResult{};
}

// In a folder no one sees yet, a file made under its name and written is
// as safe as one linked in whole, at half the file system's work.
ReplaceResult FileBatch::createInFresh(const std::string& name, const std::string& bytes)
{
    Descriptor file(::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file.valid())
        return failed(ReplaceFailure::CannotCreate, folderPath_ + "/" + name);
    if (!writeAll(file.get(), bytes) || !file.close()) {
        const ReplaceResult result = failed(ReplaceFailure::WriteFailed, folderPath_ + "/" + name);
        ::unlinkat(folder_, name.c_str(), 0);
        return result;
    }
    return {};
}

ReplaceResult FileBatch::replace(const std::string& name, const std::string& bytes, bool mayExist)
{
    if (fresh_)
        return createInFresh(name, bytes);
    if (!mayExist)
        if (auto made = createWhole(name, bytes))
            return *made;
    const std::string path = folderPath_ + "/" + name;
    struct stat old {};
    const bool exists = ::fstatat(folder_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && mayExist)
        if (auto made = createWhole(name, bytes))
            return *made;
    // A symlink is rare in an output folder: the single-file path resolves it.
    if (exists && S_ISLNK(old.st_mode))
        return replaceFileContents(wxString(path.c_str(), *wxConvFileName), bytes, false);
    if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::faccessat(folder_, name.c_str(), W_OK, 0) != 0))
        return failed(ReplaceFailure::ReadOnly, path);

    // The kernel applies the umask to a new file's mode; an old file's
    // mode is put back as it was.
    std::string temporary = "." + name + "." + std::to_string(::getpid());
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const std::string candidate = temporary + (attempt ? "-" + std::to_string(attempt) : "");
        fd = ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            temporary = candidate;
        else if (errno != EEXIST)
            break;
    }
    Descriptor file(fd);
    if (file.get() < 0)
        return failed(ReplaceFailure::CannotCreate, path);
    const bool written = writeAll(file.get(), bytes) && (!exists || ::fchmod(file.get(), old.st_mode & 07777) == 0);
    if (!written || !file.close()) {
        const ReplaceResult result = failed(ReplaceFailure::WriteFailed, path);
        ::unlinkat(folder_, temporary.c_str(), 0);
        return result;
    }
    if (::renameat(folder_, temporary.c_str(), folder_, name.c_str()) != 0) {
        const ReplaceResult result = failed(ReplaceFailure::RenameFailed, path);
        ::unlinkat(folder_, temporary.c_str(), 0);
        return result;
    }
    return {};
}

bool FileBatch::flush()
{
    bool flushed = true;
    for (const int fd : devices_)
        flushed = ::syncfs(fd) == 0 && flushed;
    return flushed;
}

wxString describeReplaceFailure(const wxString& path, const ReplaceResult& result)
{
    wxString reason;
    switch (result.failure) {
    case ReplaceFailure::None:
        return wxString();
    case ReplaceFailure::ReadOnly:
        reason = "the file is read-only; it was left as it is";
        break;
    case ReplaceFailure::CannotCreate:
        reason = "cannot create a file in its folder";
        break;
    case ReplaceFailure::WriteFailed:
        reason = "writing failed";
        break;
    case ReplaceFailure::RenameFailed:
        reason = "cannot replace the old file";
        break;
    }
    if (result.error != 0 && result.failure != ReplaceFailure::ReadOnly)
        reason += wxString::Format(" (%s)", wxString(std::strerror(result.error)));
    return wxString::Format("Cannot save \"%s\": %s.", path, reason);
}

} // namespace tessarin
