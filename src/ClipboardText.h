#pragma once
// The text on the clipboard, for the Paste command and for a paste into a
// field that must see what is pasted before the toolkit cuts it short.

#include <optional>

#include <wx/string.h>

namespace tessarin::clipboard {

// Nothing when the clipboard cannot be opened or holds no text.
std::optional<wxString> text();

} // namespace tessarin::clipboard
