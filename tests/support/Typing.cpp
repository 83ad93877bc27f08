/*
 * Moves the keyboard focus and sends simulated keys, pumping the event loop after each step
 * because focus and keys arrive asynchronously.
 */
#include "Typing.h"

#include "GuiTestSupport.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace std::chrono_literals;

namespace testing_support {

bool focusField(wxWindow* field)
{
    field->SetFocus();
    if (!pumpUntil([&] { return wxWindow::FindFocus() == field; }, 1000ms))
        return false;
    pumpFor(20ms);
    return true;
}

void focusAtEnd(wxTextCtrl* field)
{
    field->SetFocus();
    pumpUntil([&] { return wxWindow::FindFocus() == field; }, 1000ms);
    field->SetInsertionPointEnd();
    pumpFor(10ms);
}

void typeOver(wxUIActionSimulator& sim, wxTextCtrl* field, const wxString& text)
{
    focusField(field);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text(text.utf8_str());
    // The result is dropped: a refused key costs the full 1.5 seconds, and the caller must check
    // the field.
    pumpUntil([&] { return field->GetValue() == text; }, 1500ms);
    pumpFor(30ms);
}

} // namespace testing_support
