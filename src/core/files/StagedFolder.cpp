#include "files/StagedFolder.h"

#include "files/Descriptor.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarin {

StagedFolder::StagedFolder(const std::string& parent, const std::string& name) : parent_(parent), name_(name)
{
    std::string pattern = parent + "/." + name + ".XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return;
    // mkdtemp keeps the folder to its owner; once named it must look like
    // any folder made there.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(pattern.c_str(), 0777 & ~mask) != 0) {
        const int error = errno;
        ::rmdir(pattern.c_str());
        errno = error;
        return;
    }
    staging_ = std::move(pattern);
}

StagedFolder::~StagedFolder()
{
    if (committed_ || staging_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
}

bool StagedFolder::commit()
{
    if (staging_.empty())
        return false;
    const std::string target = parent_ + "/" + name_;
    int renamed = ::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) {
        // A file system without RENAME_NOREPLACE: a plain rename still
        // refuses a folder that holds anything.
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            errno = EEXIST;
            return false;
        }
        renamed = ::rename(staging_.c_str(), target.c_str());
    }
    if (renamed != 0)
        return false;
    committed_ = true;
    const Descriptor folder(::open(parent_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
}

} // namespace tessarin
