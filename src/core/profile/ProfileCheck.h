#pragma once
// What `tspr check` finds in a profile: lines the window passes over without
// a word, captions that would mislead or not fit once loaded, and a register
// description that contradicts itself.

#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

namespace tessarin {

// A caption label is 60 px wide. At GTK's default font (Cantarell or
// DejaVu Sans, 10-11 pt) ten capitals and digits fit and the eleventh is cut
// off; the shipped library keeps to the same ten.
constexpr std::size_t kMaxCaptionChars = 10;

enum class FindingKind {
    IgnoredLine,     // a line the loader ignores (see IgnoredLine)
    DuplicateCaption,
    CaptionTooLong,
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
