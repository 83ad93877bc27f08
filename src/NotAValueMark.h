#pragma once
// The one sign an entry field shows while its text is not a value it can
// take: a pink box, dark red text, and a tooltip that says why. Both colours
// are set, so the pair stays readable under a light and a dark theme alike.

#include <wx/colour.h>
#include <wx/string.h>

class wxWindow;

namespace tessarin::notavalue {

wxColour background();
wxColour foreground();

// Marks FIELD, with WHY as its tooltip. Every rejected key may ask again;
// a field already marked for the same reason is left alone.
void mark(wxWindow& field, const wxString& why);
// Gives FIELD back the theme's colours and TIP as its tooltip (none when
// empty); a field that is not marked is left alone.
void clear(wxWindow& field, const wxString& tip = wxString());
bool isMarked(const wxWindow& field);

} // namespace tessarin::notavalue
