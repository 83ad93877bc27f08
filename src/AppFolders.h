#pragma once

#include <wx/string.h>

class wxCmdLineParser;

namespace tessarin {

struct AppFolders {
    wxString configPath;  // folder of Tessarin.ini
    wxString profilePath; // starting folder of the profile dialog
    wxString libraryPath; // the profiles installed with the program; empty without them
};

// The profiles installed with a program that runs from PROGRAMFOLDER, found
// where the install rules put them relative to the program, so a copy
// installed under any prefix finds its own. Empty when there is none.
wxString installedProfileLibrary(const wxString& programFolder);

// Settles both folders from the defaults beside the executable and the -c
// and -p options (taken verbatim), creating the profile folder when missing,
// and finds the installed profiles.
AppFolders settleAppFolders(const wxCmdLineParser& parser);

} // namespace tessarin
