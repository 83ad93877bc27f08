#pragma once
// Typing into the window's entry fields as a user does, with real keys.

#include <wx/string.h>

class wxTextCtrl;
class wxUIActionSimulator;
class wxWindow;

namespace testing_support {

// Gives FIELD the focus and waits until it has it; false if it never came.
bool focusField(wxWindow* field);
// The focus with the caret at the end of the text: GTK selects the whole
// entry on focus, and a key would replace it.
void focusAtEnd(wxTextCtrl* field);
// Selects the field's text and types TEXT over it, as a user replaces a
// value; waits until the field reads TEXT (a refused key never comes).
void typeOver(wxUIActionSimulator& sim, wxTextCtrl* field, const wxString& text);

} // namespace testing_support
