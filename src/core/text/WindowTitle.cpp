#include "text/WindowTitle.h"

#include "text/VisibleText.h"

#include <wx/filename.h>

namespace tessarin {

wxString windowTitle(const wxString& profilePath)
{
    const wxString program = "Tessarin";
    if (profilePath.empty())
        return program;
    wxString name = wxFileName(profilePath).GetFullName();
    // Only our own ending goes: "regs.v2" must not lose its ".v2".
    if (name.Lower().EndsWith(".tspr") && name.length() > 5)
        name.RemoveLast(5);
    return visibleText(name) + wxString::FromUTF8(" \u2014 ") + program;
}

} // namespace tessarin
