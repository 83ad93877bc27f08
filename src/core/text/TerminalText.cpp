/*
 * Makes wxString text fit for a terminal as UTF-8; long lines are cut before they are converted.
 */
#include "text/TerminalText.h"

#include "text/VisibleText.h"

namespace tessarin {

std::string terminalSafe(const wxString& text)
{
    return visibleText(text).utf8_string();
}

std::string terminalLine(const wxString& text)
{
    constexpr std::size_t kShownChars = 80;
    return terminalSafe(text.Left(kShownChars)) + (text.length() > kShownChars ? "..." : "");
}

} // namespace tessarin
