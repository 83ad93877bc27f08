#pragma once

#include <string>

#include <wx/string.h>

namespace tessarin {

// Text from a profile as UTF-8 that a terminal shows as text: control
// characters (an ESC would start an escape sequence) and line separators
// become "?", by the rule the window shows captions with (visibleText).
std::string terminalSafe(const wxString& text);

// The same, cut to 80 characters and "..." for one message: a line of
// megabytes would bury the others.
std::string terminalLine(const wxString& text);

} // namespace tessarin
