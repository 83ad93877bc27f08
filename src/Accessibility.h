#pragma once
// What a screen reader hears of our windows, and how a test from outside
// finds them: names spoken for the bit cells, window names as accessible ids.

class wxString;
class wxWindow;

namespace tessarin::accessibility {

// The spoken name of bit `bit` whose caption reads `caption`, e.g.
// "ENABLE, bit 5". The bit's value is the box's own text and is read
// out with it, so it is not repeated here.
wxString bitCellName(const wxString& caption, int bit);

// Sets the name a screen reader speaks for `window`.
void setName(const wxWindow& window, const wxString& name);

// Gives `window` its window name as accessible id, as it is made or
// renamed: a window made after the others got theirs must not go without.
void exposeWindowName(const wxWindow& window);

// Gives `root` and every window below it its window name as accessible id,
// so scripts and tests address widgets by the names the code uses.
void exposeWindowNames(const wxWindow& root);

} // namespace tessarin::accessibility
