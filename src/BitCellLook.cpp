#include "BitCellLook.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tessarin::look {

namespace {

wxColour blend(const wxColour& over, const wxColour& under, double share)
{
    auto channel = [share](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(a * share + b * (1.0 - share) + 0.5);
    };
    return wxColour(channel(over.Red(), under.Red()), channel(over.Green(), under.Green()),
                    channel(over.Blue(), under.Blue()));
}

bool themeIsDark()
{
    return wxSystemSettings::GetAppearance().IsDark();
}

} // namespace

CellColours cellColours()
{
    CellColours colours;
    // The light look keeps its white boxes even where a theme's base colour
    // is off-white; a dark theme's base colour is what its text is made for.
    colours.clearBack = themeIsDark() ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) : wxColour("WHITE");
    colours.text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // A share of the selection colour: clearly marked, yet light (or dark)
    // enough that the theme's text stays readable on it.
    colours.setBack = blend(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), colours.clearBack,
                            themeIsDark() ? 0.6 : 0.35);
    colours.differs = blend(wxColour(0xF5, 0xC2, 0x11), frameBackground(), themeIsDark() ? 0.55 : 0.8);
    return colours;
}

wxColour frameBackground()
{
    return themeIsDark() ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE) : wxColour("LIGHTGRAY");
}

namespace {

void growTo(wxWindow& window, wxSize needed)
{
    wxSize minSize = window.GetMinSize();
    if (minSize.x >= needed.x && minSize.y >= needed.y)
        return;
    minSize.IncTo(needed);
    window.SetMinSize(minSize);
}

// The toolkit's own frame around a line of text in this control: what its
// best size adds to the text at the font it was measured with.
wxSize textNeed(wxWindow& window, const wxString& text)
{
    const wxSize extent = window.GetTextExtent(text.empty() ? wxString("0") : text);
    return wxSize(extent.x, window.GetCharHeight());
}

// A panel sized when it was made must hold what its controls grew to.
void growPanel(wxWindow& window)
{
    if (auto* panel = wxDynamicCast(&window, wxPanel); panel && panel->GetSizer() &&
                                                       panel->GetMinSize() != wxDefaultSize)
        growTo(*panel, panel->GetSizer()->GetMinSize());
}

void fitControlsToFont(wxWindow& root)
{
    for (wxWindow* child : root.GetChildren()) {
        if (auto* button = wxDynamicCast(child, wxButton)) {
            growTo(*button, button->GetBestSize());
        } else if (auto* text = wxDynamicCast(child, wxTextCtrl)) {
            // Height only: a box's width is what it must hold, which its
            // owner knows; its text's line needs the height.
            // The line itself and a little air: the theme's full padding
            // would make every box taller at the usual font sizes.
            growTo(*text, wxSize(text->GetMinSize().x, text->GetCharHeight() + 4));
        } else if (auto* label = wxDynamicCast(child, wxStaticText)) {
            // A caption keeps its width and ends in an ellipsis; its line
            // must still be whole.
            const bool fixedWidth = label->HasFlag(wxST_NO_AUTORESIZE);
            const wxSize need = textNeed(*label, label->GetLabelText());
            growTo(*label, wxSize(fixedWidth ? label->GetMinSize().x : need.x, need.y));
        }
        fitControlsToFont(*child);
        growPanel(*child);
    }
}

} // namespace

void fitPanelToFont(wxWindow& panel)
{
    fitControlsToFont(panel);
    growPanel(panel);
}

void fitCellsToFont(const std::vector<wxTextCtrl*>& boxes, const std::vector<wxStaticText*>& captions)
{
    // The same rules as for any control, measured once: asking each box or
    // caption for its default font would make GTK build a throwaway widget
    // for every one of them, the largest part of the start-up's own work.
    const int boxLine = boxes.front()->GetCharHeight() + 4;
    const int captionLine = captions.front()->GetCharHeight();
    for (wxTextCtrl* box : boxes)
        growTo(*box, wxSize(box->GetMinSize().x, boxLine));
    for (wxStaticText* caption : captions) {
        growTo(*caption, wxSize(caption->GetMinSize().x, captionLine));
        growPanel(*caption->GetParent());
    }
    for (wxTextCtrl* box : boxes)
        growPanel(*box->GetParent());
    growPanel(*boxes.front()->GetParent()->GetParent());
}

} // namespace tessarin::look
