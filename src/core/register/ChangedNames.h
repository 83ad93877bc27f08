#pragma once
// What a change of the register touched, in the loaded profile's words: the
// history list names it beside each value.

#include <cstdint>
#include <vector>

#include <wx/string.h>

namespace tessarin {

class RegisterModel;

// The fields whose value differs between BEFORE and AFTER, in file order,
// then the captions of the changed bits no field holds, from bit 0 up.
std::vector<wxString> changedNames(const RegisterModel& model, std::uint64_t before, std::uint64_t after);

// Those names for one line: "EN, MODE", the first LIMIT of them and how
// many more ("EN, MODE, DIV and 3 more"). The compare note words its list
// the same way.
wxString changedNamesLine(const std::vector<wxString>& names, std::size_t limit = 4);

} // namespace tessarin
