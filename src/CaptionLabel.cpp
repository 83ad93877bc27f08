/*
 * Filters the caption through visibleText, then sets it with mnemonics escaped.
 */
#include "CaptionLabel.h"

#include "text/VisibleText.h"

#include <wx/stattext.h>

void showCaption(wxStaticText& label, const wxString& caption)
{
    label.SetLabelText(tessarin::visibleText(caption));
}
