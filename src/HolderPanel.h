#pragma once
// The panels around a cell's box and caption only hold them: an empty
// panel takes the focus itself, so each caption (and each hidden cell) was
// a Tab stop that showed nothing.
//
// A cell's panel is tinted while its bit differs from the pinned reference.
// It paints the tint itself: a colour given to a widget becomes a style
// sheet of its own and restyles it, which cost a press more than the rest
// of the comparison.

#include <wx/colour.h>
#include <wx/panel.h>

class wxEraseEvent;

class HolderPanel : public wxPanel
{
public:
    HolderPanel(wxWindow* parent, wxWindowID id, const wxSize& size);

    // TINT, or without one the colour of what holds the panel; the panel
    // reports the colour it shows.
    void showTint(const wxColour& tint);

private:
    void onErase(wxEraseEvent& event);

    wxColour m_tint;
    bool m_painting = false;
};
