#pragma once
// Text from a profile or a file name, shown on one line as written. The
// window's captions, its recent-profiles menu and tspr's terminal output all
// go through here, so a caption reads the same in each of them.

#include <wx/string.h>

namespace tessarin {

// The text with every character that would not show as itself on one line
// replaced by "?": the C0 and C1 control characters (NUL, which would cut
// the text short, tab, line feed, escape, ...), DEL, and the Unicode line
// and paragraph separators U+2028 and U+2029, after which a one-line label
// shows nothing, and the bidirectional embeddings, overrides and isolates
// (U+202A..U+202E, U+2066..U+2069), which show a name's characters in
// another order than it has. Everything else, "&" and "_" included, is kept.
wxString visibleText(const wxString& text);

// visibleText with each "&" doubled, for a menu item label, where a single
// "&" marks the mnemonic. A tab can no longer start an accelerator.
wxString menuLabelText(const wxString& text);

} // namespace tessarin
