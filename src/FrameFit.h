#pragma once
// A view that shows or hides a line of its own while the window is open
// asks the window for room: it grows when its content no longer fits, and
// is never made smaller behind the user's back.

class wxWindow;

namespace tessarin::look {

// Lays out the top-level window of PART again with the content's new
// minimum size, growing it (unless maximised) where that no longer fits.
void makeRoomFor(wxWindow& part);

} // namespace tessarin::look
