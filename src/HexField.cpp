/*
 * Marks a hex field whose text is no register value with colours and a tooltip giving the reason;
 * the colours and the clearing come from the decimal field's code.
 */
#include "HexField.h"

#include "DecimalEditValidator.h"
#include "text/HexText.h"

#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace tessarin::hexfield {

void markNotAValue(wxTextCtrl& field, std::uint32_t cells, int widthBits)
{
    const wxString why = "Not a register value: the field takes hex digits up to FFFFFFFF, with an optional 0x "
                         "and '_', ' or blanks between them. The bits still hold " +
                         formatGroupedHex(cells, widthBits) + ".";
    // The tooltip doubles as the mark's state: an unchanged reason returns before any repaint,
    // while other cells give another text and renew it.
    if (field.GetToolTip() && field.GetToolTipText() == why)
        return;
    field.SetBackgroundColour(decimalfield::notAValueBackground());
    field.SetForegroundColour(decimalfield::notAValueForeground());
    field.SetToolTip(why);
    field.Refresh();
}

void clearNotAValue(wxTextCtrl& field)
{
    // Like the decimal field's: the tooltip is there exactly while marked.
    decimalfield::clearNotAValue(field);
}

} // namespace tessarin::hexfield
