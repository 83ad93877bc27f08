#pragma once

class wxStaticText;
class wxString;

// Puts a caption on a cell's caption label exactly as the profile writes
// it, as tspr prints it: "&" is a plain character, not a mnemonic marker,
// and characters that a one-line label cannot show as themselves (NUL would
// cut the caption, a line separator would push the rest out of sight)
// appear as "?". A caption too long for the label ends in an ellipsis.
void showCaption(wxStaticText& label, const wxString& caption);
