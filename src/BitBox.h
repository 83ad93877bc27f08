#pragma once
// A cell's value box. It shows a set or clear bit through one style class
// that every box shares: the toolkit gives each widget whose font or colour
// is set a style sheet of its own, and measures text to compare two fonts,
// which cost a press more than all the rest of its work. The box still
// reports the font and colour it shows, as one given them directly would.

#include <wx/textctrl.h>

namespace tessarin::look {
struct CellColours;
}

class BitBox : public wxTextCtrl
{
public:
    using wxTextCtrl::wxTextCtrl;

    // The style classes' colours, again when the theme's change; before
    // any box shows a bit.
    static void setColours(const tessarin::look::CellColours& colours);

    // Bold and tinted for a set bit, else plain; FONT and BACK are the font
    // and colour the box then reports.
    void showState(bool set, const wxFont& font, const wxColour& back);
};
