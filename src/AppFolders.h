#pragma once

#include <wx/string.h>

class wxCmdLineParser;

namespace tessarin {

struct AppFolders {
    wxString configPath;  // folder of Tessarin.ini
    wxString profilePath; // starting folder of the profile dialog
};

// Settles both folders from the defaults beside the executable and the -c
// and -p options (taken verbatim), creating the profile folder when missing.
AppFolders settleAppFolders(const wxCmdLineParser& parser);

} // namespace tessarin
