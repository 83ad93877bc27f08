#pragma once
// How a bit cell shows its state. Colours come from the desktop's theme,
// so a dark theme gets dark boxes with its own light text instead of white
// boxes under white text; a set bit is a tinted box, not only bold, so it
// stands out at a glance in either theme.

#include <wx/colour.h>

class wxFont;
class wxTextCtrl;
class wxWindow;

namespace tessarin::look {

struct CellColours {
    wxColour clearBack;
    wxColour setBack;
    wxColour text;
};

// Read from the system settings; call again when the theme changes.
CellColours cellColours();

// The frame's own background: the light grey it has always had, unless the
// theme is dark, where that grey would sit under the theme's light text.
wxColour frameBackground();

// Font, colours and nothing else; each is set only when it changes, since a
// press rewrites every cell.
void paintBit(wxTextCtrl& box, bool set, const wxFont& font, const CellColours& colours);

// Grows the minimum size of the controls below `root` to what their text
// needs in the current system font, so a large font cuts nothing; at the
// usual font sizes the sizes the layout gives stay as they are.
void fitControlsToFont(wxWindow& root);

} // namespace tessarin::look
