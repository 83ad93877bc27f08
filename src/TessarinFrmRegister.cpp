// The register: the model holds it, every view renders it, and input goes
// to the model first. One renderRegister() shows a change everywhere, so no
// view depends on another's text events to hear of it. The entry points
// here hand input to the view it belongs to.

#include "BitGridPanel.h"
#include "DecimalFieldPanel.h"
#include "EditCommands.h"
#include "FieldListPanel.h"
#include "HexBinaryPanel.h"
#include "TessarinFrm.h"

#include <wx/textentry.h>

void TessarinFrm::renderRegister()
{
    m_bitGrid->render();
    m_decimalField->render();
    m_hexBinary->render();
    m_fieldList->refresh();
    if (m_edit)
        m_edit->rendered();
}

// After a load or unload.
void TessarinFrm::renderRegisterLayout()
{
    // A 64-bit profile brings a second block of cells and longer hex and
    // binary text; unloading it takes them away again.
    const bool cellsChanged = m_bitGrid->renderLayout();
    const bool readoutsChanged = m_hexBinary->fitToRegister() | m_decimalField->fitToRegister();
    const bool listWasShown = m_fieldList->IsShown();
    m_fieldList->rebuild();
    // With the list the window grows to take it, and without it goes back
    // to the size it has with no profile.
    if (listWasShown || m_fieldList->IsShown() || cellsChanged || readoutsChanged)
        fitToScreen();
    if (m_edit)
        m_edit->layoutChanged();
}

void TessarinFrm::noteTyping(const wxWindow* view)
{
    wxWindow* focus = FindFocus();
    if (m_edit && focus && (focus == view || view->IsDescendant(focus)) && dynamic_cast<wxTextEntry*>(focus))
        m_edit->typedIn(focus);
}

void TessarinFrm::OnClickBit(wxMouseEvent& event)
{
    m_bitGrid->press(event);
}

void TessarinFrm::recalcBitVal()
{
    renderRegister();
}

void TessarinFrm::resetBitLabels()
{
    m_bitGrid->showCaptions();
}

void TessarinFrm::WxAllOnButtonClick(wxCommandEvent& WXUNUSED(event))
{
    m_register.allOn();
    recalcBitVal();
}

void TessarinFrm::WxAllOffButtonClick(wxCommandEvent& WXUNUSED(event))
{
    // Hidden bits are cleared as well.
    m_register.allOff();
    recalcBitVal();
}

void TessarinFrm::WxCalcButtonClick(wxCommandEvent& WXUNUSED(event))
{
    m_decimalField->takeText();
}
