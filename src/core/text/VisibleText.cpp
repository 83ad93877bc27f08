#include "text/VisibleText.h"

namespace tessarin {

namespace {

bool showsAsItself(wxUniChar uc)
{
    const auto c = uc.GetValue();
    const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
    const bool lineBreak = c == 0x2028 || c == 0x2029;
    // Embeddings, overrides and isolates reorder the text after them: a name
    // holding one shows other characters than it has, and turns round the
    // text that follows it on a terminal line.
    const bool bidiControl = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return !control && !lineBreak && !bidiControl;
}

} // namespace

wxString visibleText(const wxString& text)
{
    wxString shown = text;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (!showsAsItself(*it))
            *it = '?';
    return shown;
}

wxString menuLabelText(const wxString& text)
{
    wxString label = visibleText(text);
    label.Replace("&", "&&");
    return label;
}

} // namespace tessarin
