#pragma once
// The sign the hex field shows while its text is not the value the cells
// hold: the decimal field's colours, with a reason fitted to hex.

#include <cstdint>

class wxTextCtrl;

namespace tessarin::hexfield {

void markNotAValue(wxTextCtrl& field, std::uint32_t cells, int widthBits);
void clearNotAValue(wxTextCtrl& field);

} // namespace tessarin::hexfield
