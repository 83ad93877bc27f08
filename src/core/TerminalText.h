#pragma once

#include <string>

#include <wx/string.h>

namespace tessarin {

// Text from a profile as UTF-8 that a terminal shows as text: control
// characters (an ESC would start an escape sequence) become "?".
std::string terminalSafe(const wxString& text);

} // namespace tessarin
