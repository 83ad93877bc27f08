#pragma once
// One field of the loaded register as the field list shows it and takes it
// back: its bit range, its value's meaning, and what typed text makes of
// it. Kept apart from the list so the rules are tested without a display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/RegisterDescription.h"

namespace tessarin {

// "7:4" for a field of several bits, "3" for one.
wxString fieldBitRange(const FieldDescription& field);

// The largest value the field holds.
std::uint64_t fieldLargest(const FieldDescription& field);

// What the window says of a value no entry names as read.
extern const char* const kNoListedMeaning;

// What VALUE means as the register is read (readMeaning): the listed name
// (with its description when it has one), "(no listed meaning)" when the
// field lists values and none names this read, nothing when it lists none.
wxString fieldMeaning(const FieldDescription& field, std::uint64_t value);

// The names a value can be chosen by, in file order: the field's written
// meanings, without a "default" entry, which names no one value.
std::vector<wxString> fieldChoiceNames(const FieldDescription& field);

// At most LIMIT of those names for a list to choose from while TYPED is in
// the box: the names that start with it (without regard to case), then
// those that hold it elsewhere; the first names when TYPED is blank or a
// number. A field of ten thousand names offers the few that fit the text.
std::vector<wxString> fieldChoicesMatching(const FieldDescription& field, const wxString& typed, std::size_t limit);

struct FieldEntry {
    std::optional<std::uint64_t> value;
    wxString error; // why the text sets nothing, when there is no value
};

// A number as the value parser takes it (decimal, 0x, 0b, '_' or '\''
// between digits), or one of the choice names: exactly, else without regard
// to case when that leaves one value. A value wider than the field is
// refused, never cut to fit.
FieldEntry parseFieldEntry(const FieldDescription& field, const wxString& text);

} // namespace tessarin
