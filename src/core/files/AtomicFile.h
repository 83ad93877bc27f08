#pragma once
// Replacing a file so that a crash at any moment leaves either the old
// contents or the new, never neither: settings and imported profiles are
// written this way.

#include <string>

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

// One line for a message box or stderr, naming the file and the reason.
wxString describeReplaceFailure(const wxString& path, const ReplaceResult& result);

} // namespace tessarin
