/*
 * Builds the notice for an entry put back, passing only the typed text through visibleText.
 */
#include "register/PendingEntry.h"

#include "text/VisibleText.h"

namespace tessarin {

wxString putBackNote(const wxString& typed, const wxString& shown)
{
    return wxString::FromUTF8("\u201C") + visibleText(typed) + wxString::FromUTF8("\u201D") +
           " set nothing; the box shows " + shown + " again.";
}

} // namespace tessarin
