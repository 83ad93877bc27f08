#pragma once
// A folder made whole under a hidden name beside its place and given its
// name only once everything in it is on the disk. Until then no reader
// (nor a crash) can see a half-filled folder or a half-written file in it,
// so the files inside need no temporary and rename each: an import of
// thousands of profiles into a new folder pays for one rename, not one per
// file.

#include <string>

namespace tessarin {

class StagedFolder
{
public:
    // Makes ".NAME.XXXXXX" in PARENT (which exists), with the mode a
    // folder made there would get. valid() says whether it could.
    StagedFolder(const std::string& parent, const std::string& name);
    // A folder never committed goes, with whatever was written into it.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    bool valid() const { return !staging_.empty(); }
    // Where its contents are written until the commit.
    const std::string& path() const { return staging_; }

    // Gives the folder its name, never over anything already there, and
    // flushes the parent so the name survives a power cut. The caller has
    // flushed the contents first. False, with errno set, when it cannot
    // (the name was taken meanwhile: EEXIST or ENOTEMPTY).
    bool commit();

private:
    std::string parent_;
    std::string name_;
    std::string staging_;
    bool committed_ = false;
};

} // namespace tessarin
