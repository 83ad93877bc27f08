#pragma once
// How a bit cell shows its state. Colours come from the desktop's theme,
// so a dark theme gets dark boxes with its own light text instead of white
// boxes under white text; a set bit is a tinted box, not only bold, so it
// stands out at a glance in either theme.

#include <array>
#include <vector>

#include <wx/colour.h>

class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace tessarin::look {

struct CellColours {
    wxColour clearBack;
    wxColour setBack;
    wxColour text;
    // Behind a cell whose bit differs from the pinned reference: its own
    // warm tint around the box, apart from a set bit's tinted box.
    wxColour differs;
};

// Read from the system settings; call again when the theme changes.
CellColours cellColours();

// The frame's own background: the light grey it has always had, unless the
// theme is dark, where that grey would sit under the theme's light text.
wxColour frameBackground();

// Grows the minimum size of `panel` and the controls in it to what their
// text needs in the current system font, so a large font cuts nothing; at
// the usual font sizes the sizes the layout gives stay as they are.
void fitPanelToFont(wxWindow& panel);

// The same for the register's cells and the grid that holds them, measured
// once for all boxes and once for all captions, which share their fonts.
void fitCellsToFont(const std::vector<wxTextCtrl*>& boxes, const std::vector<wxStaticText*>& captions);

} // namespace tessarin::look
