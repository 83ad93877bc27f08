#pragma once
// The bit boxes, the binary readout and the hex field are rewritten at
// every press. The toolkit's general way to set a field's text deletes,
// inserts and moves the cursor, laying the text out after each step; one
// replacement that leaves the cursor at the start shows the same for less
// than half the work.

class wxString;
class wxTextCtrl;

namespace tessarin::look {

// Shows TEXT in FIELD when it shows something else, the cursor left at the
// start. The field reports the change as typed text would: a field that
// listens to its text tells its own writes apart.
void replaceText(wxTextCtrl& field, const wxString& text);

} // namespace tessarin::look
