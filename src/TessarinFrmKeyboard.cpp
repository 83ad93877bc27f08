// Keys that belong to the window rather than one widget.

#include "BitGridPanel.h"
#include "DecimalFieldPanel.h"
#include "TessarinFrm.h"

#include <wx/event.h>
#include <wx/textctrl.h>

void TessarinFrm::OnCharHook(wxKeyEvent& event)
{
    // F6 is the desktop's key for the next pane, and neither GTK nor the
    // menus take it: it goes from the cells to the decimal field, and from
    // anywhere else back to the cell that had the focus last, so reading a
    // value off a datasheet and checking its bits needs no trip through
    // every Tab stop.
    if (event.GetKeyCode() == WXK_F6 && !event.HasAnyModifiers()) {
        if (m_bitGrid->hasFocusedCell()) {
            m_decimalField->field()->SetFocus();
            m_decimalField->field()->SelectAll();
        } else {
            m_bitGrid->focusCell();
        }
        return;
    }
    event.Skip();
}
