#pragma once
// What `tspr check` finds in a profile: lines the window passes over without
// a word, captions that would mislead or not fit once loaded, and a register
// description that contradicts itself.

#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

namespace tessarin {

enum class FindingKind {
    IgnoredLine,     // a line the loader ignores (see IgnoredLine)
    DuplicateCaption,
    CaptionTooLong,    // longer than kCaptionCharsShown (profile/ProfileView.h)
    LabelOnHiddenBit,
    DescriptionLine,   // a line of a [Register] or [Field] section that cannot be used (see DescriptionIssue)
    OverlappingFields,
    FieldPastWidth,
    EnumDoesNotFit,
    ResetTooWide,      // Reset= or ResetMask= with bits at or above the register's width
    DuplicateField,
    DuplicateEnum,     // a name or value twice in one field, on the same side (read or write)
    HiddenFieldBit,    // a hint: a field covers a bit the profile hides
    NumericEnumName,   // a value name that reads as a number, so it is never taken as a name
};

struct Finding {
    std::size_t lineNumber; // 1-based
    FindingKind kind;
    std::string message;    // one line, UTF-8, without the file name
};

// Findings ordered by line.
std::vector<Finding> checkProfileLines(const std::vector<wxString>& lines);

} // namespace tessarin
