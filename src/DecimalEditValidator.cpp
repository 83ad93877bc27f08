#include "DecimalEditValidator.h"

#include "text/DecimalConversion.h"

#include <wx/textctrl.h>
#include <wx/tooltip.h>

DecimalEditValidator::DecimalEditValidator() : wxIntegerValidator<std::uint32_t>(nullptr, wxNUM_VAL_DEFAULT)
{
    SetRange(0, 4294967295u);
}

wxString DecimalEditValidator::NormalizeString(const wxString& s) const
{
    return tessarin::keptDecimalText(s, wxIntegerValidator<std::uint32_t>::NormalizeString(s));
}

namespace tessarin::decimalfield {

wxColour notAValueBackground()
{
    return wxColour(255, 214, 214);
}

wxColour notAValueForeground()
{
    return wxColour(128, 0, 0);
}

void markNotAValue(wxTextCtrl& field, std::uint32_t cells)
{
    const wxString why = "Not a register value: the field takes a whole number from 0 to 4294967295. "
                         "The bits still hold " +
                         formatRegisterDecimal(cells) + ".";
    // Every rejected key runs this again; an unchanged mark is left alone.
    if (field.GetToolTip() && field.GetToolTipText() == why)
        return;
    field.SetBackgroundColour(notAValueBackground());
    field.SetForegroundColour(notAValueForeground());
    field.SetToolTip(why);
    field.Refresh();
}

void clearNotAValue(wxTextCtrl& field)
{
    // The tooltip is there exactly while the field is marked.
    if (!field.GetToolTip())
        return;
    field.SetBackgroundColour(wxNullColour);
    field.SetForegroundColour(wxNullColour);
    field.UnsetToolTip();
    field.Refresh();
}

} // namespace tessarin::decimalfield
