#pragma once
// Replacing a file so that a crash at any moment leaves either the old
// contents or the new, never neither: settings and imported profiles are
// written this way.

#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

namespace tessarin {

enum class ReplaceFailure {
    None,
    ReadOnly,     // the file is there and we may not write it: left as it is
    CannotCreate, // no temporary file in its folder (missing, read-only, no permission)
    WriteFailed,  // disk full or an I/O error; the old file is untouched
    RenameFailed,
};

struct ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::None;
    int error = 0;        // errno of the step that failed
    wxString target;      // the file actually replaced (a symlink's target)
    explicit operator bool() const { return failure == ReplaceFailure::None; }
};

// Writes BYTES to a temporary file beside PATH's target, flushes it to disk,
// renames it over the target (never deleting first) and flushes the folder.
// A symlink at PATH keeps its link: its target is replaced. A file we may
// not write is left alone. The new file keeps the old one's permissions.
// DURABLE false skips the flushes: for a batch of files that the caller
// flushes once at its end (one flush per file made an import of thousands
// of profiles take minutes).
ReplaceResult replaceFileContents(const wxString& path, const std::string& bytes, bool durable = true);

// Many files replaced as replaceFileContents replaces one (a temporary
// beside each, renamed over it; an existing file keeps its permissions, a
// read-only one is left alone, a symlink's target is replaced), and made
// durable together at the end by flushing the file systems they are on,
// never every file system. Each file costs a handful of calls on its
// folder's descriptor, not a walk of its path: an import writes thousands.
class FileBatch
{
public:
    FileBatch();
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // The folder (existing) the next files go into. False, with errno set,
    // when it cannot be opened. FRESH: a folder this import made and nobody
    // sees under its name yet (StagedFolder), so each file is written
    // straight under its own name: the folder's rename makes them appear
    // whole, and the temporary and rename per file would only add cost.
    bool enter(const std::string& folder, bool fresh = false);
    // NAME (a plain file name) in the folder entered last. MAY_EXIST false:
    // the caller saw no file there, so a new one is made whole and then
    // named, which spares the look-ups a temporary and a rename cost (one
    // that appeared since is still replaced safely). Its target is left
    // empty on success: a batch has no use for thousands of them.
    ReplaceResult replace(const std::string& name, const std::string& bytes, bool mayExist = true);
    // Every file replaced so far reaches the disk: syncfs of each file
    // system a folder entered lies on. False, with errno set, when one fails.
    bool flush();

private:
    std::optional<ReplaceResult> createWhole(const std::string& name, const std::string& bytes);
    ReplaceResult createInFresh(const std::string& name, const std::string& bytes);

    bool unnamedFiles_ = true;     // O_TMPFILE works here, as far as we know
    bool linkByDescriptor_ = true; // ... and linking it without /proc
    std::vector<int> devices_;  // a descriptor per file system met, for flush
    std::vector<unsigned long> deviceIds_;
    int folder_ = -1;
    bool fresh_ = false;
    std::string folderPath_;
};

// One line for a message box or stderr, naming the file and the reason.
wxString describeReplaceFailure(const wxString& path, const ReplaceResult& result);

} // namespace tessarin
