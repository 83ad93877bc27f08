#include "NotAValueMark.h"

#include <wx/tooltip.h>
#include <wx/window.h>

namespace tessarin::notavalue {

wxColour background()
{
    return wxColour(255, 214, 214);
}

wxColour foreground()
{
    return wxColour(128, 0, 0);
}

bool isMarked(const wxWindow& field)
{
    // Only a colour the field was given is compared: asking an unstyled
    // field for its colour makes GTK build a throwaway widget, at every render.
    return field.UseBackgroundColour() && field.GetBackgroundColour() == background();
}

void mark(wxWindow& field, const wxString& why)
{
    if (isMarked(field) && field.GetToolTip() && field.GetToolTipText() == why)
        return;
    field.SetBackgroundColour(background());
    field.SetForegroundColour(foreground());
    field.SetToolTip(why);
    field.Refresh();
}

void clear(wxWindow& field, const wxString& tip)
{
    if (!isMarked(field))
        return;
    field.SetBackgroundColour(wxNullColour);
    field.SetForegroundColour(wxNullColour);
    if (tip.empty())
        field.UnsetToolTip();
    else
        field.SetToolTip(tip);
    field.Refresh();
}

} // namespace tessarin::notavalue
