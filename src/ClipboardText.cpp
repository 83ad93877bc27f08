/*
 * Reads the clipboard's text under a lock that its scope releases on every return, whether text
 * was found or not.
 */
#include "ClipboardText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace tessarin::clipboard {

std::optional<wxString> text()
{
    wxClipboardLocker locker;
    wxTextDataObject data;
    if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data))
        return std::nullopt;
    return data.GetText();
}

} // namespace tessarin::clipboard
