#pragma once
// Which fields a glance at the field list should find: a field is set when
// its value is not zero. Zero, not the documented reset value, because the
// question asked of a list is "which fault, which mode is on": a status
// register reads 0 at reset, and a control field whose reset value is 1 is
// still on. What moved away from reset is what comparing with the reset
// value shows. While a reference is pinned, a field that differs from it
// is found as well, so one that went back to zero does not drop out of sight.

#include <cstddef>
#include <vector>

namespace tessarin {

class RegisterModel;

bool fieldIsSet(const RegisterModel& model, std::size_t field);

// The fields found at a glance, in file order, into ROWS.
void glanceFields(const RegisterModel& model, std::vector<std::size_t>& rows);

} // namespace tessarin
