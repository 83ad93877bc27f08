#pragma once
// A whole file as bytes, for readers that decode it themselves.

#include <optional>
#include <string>

#include <wx/string.h>

namespace tessarin {

// Nothing when the file cannot be opened or read (a folder, no permission).
// The toolkit's own log stays quiet: the caller words the message.
std::optional<std::string> readFileBytes(const wxString& path);

} // namespace tessarin
