#pragma once

#include <wx/iconbndl.h>

namespace tessarin {

// The bit-grid icon at 16, 32 and 48 pixels: from the "appicon" resource on
// Windows, from the images built into the program elsewhere.
wxIconBundle appIconBundle();

} // namespace tessarin
