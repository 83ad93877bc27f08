#pragma once
// A field's name shows in bold while its value is not 0, which changes at
// a press. Setting the label's font gives it a style sheet of its own and
// restyles it; a weight laid over its text does the same for a fraction.

class wxStaticText;

namespace tessarin::look {

void showBold(wxStaticText& label, bool bold);
// What the label shows, as the user sees it.
bool showsBold(const wxStaticText& label);

} // namespace tessarin::look
