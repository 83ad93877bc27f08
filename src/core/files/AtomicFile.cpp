#include "files/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closing can report a write the disk refused late (NFS, quotas).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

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
