/*
 * Tells whether a key press will replace a box's whole text, first ruling out keys that change
 * nothing, then comparing the selection with the text's length.
 */
#include "EntryKeys.h"

#include <wx/event.h>
#include <wx/textentry.h>

namespace {

// Keys that move or modify without typing: they start no entry.
bool isNavigationKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Ctrl+V and Ctrl+X change the text, so they go on to the selection test; Ctrl+A or Ctrl+C
    // stops here.
    if (event.ControlDown() && key != 'V' && key != 'X')
        return true;
    switch (key) {
    case WXK_TAB: case WXK_SHIFT: case WXK_CONTROL: case WXK_ALT: case WXK_LEFT: case WXK_RIGHT: case WXK_UP:
    case WXK_DOWN: case WXK_HOME: case WXK_END: case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_ESCAPE:
    case WXK_RETURN: case WXK_NUMPAD_ENTER: case WXK_MENU: case WXK_WINDOWS_LEFT: case WXK_WINDOWS_RIGHT:
        return true;
    default:
        return false;
    }
}

} // namespace

bool typesOverWholeText(const wxKeyEvent& event, const wxTextEntry& entry)
{
    if (isNavigationKey(event))
        return false;
    long from = 0;
    long to = 0;
    entry.GetSelection(&from, &to);
    // An empty box gives 0 for all three positions, which to > 0 rejects; "0042" needs 0 to 4.
    return from == 0 && to > 0 && to == entry.GetLastPosition();
}
