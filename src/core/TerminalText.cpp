/*
 * Replaces control characters in text meant for a terminal, whole or shortened.
 */
#include "TerminalText.h"

namespace tessarin {

std::string terminalSafe(const wxString& text)
{
    wxString shown = text;
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        const auto c = (*it).GetValue();
        // Newlines and tabs are below 0x20, so they become "?" too.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            *it = '?';
    }
    return shown.utf8_string();
}

std::string terminalLine(const wxString& text)
{
    constexpr std::size_t kShownChars = 80;
    // 80 characters stay whole; 81 give the first 80 plus "...".
    return terminalSafe(text.Left(kShownChars)) + (text.length() > kShownChars ? "..." : "");
}

} // namespace tessarin
