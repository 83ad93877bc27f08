#pragma once

#include <wx/string.h>

class wxCmdLineParser;

namespace tessarin {

struct AppFolders {
    wxString configPath;  // folder of Tessarin.ini
    wxString profilePath; // starting folder of the profile dialog
    wxString libraryPath; // the profiles installed with the program; empty without them
};

// The name the Load Profile dialog's sidebar gives the installed profiles:
// the install links it to the library folder, in the folder beside it.
constexpr const char* kProfileLibraryName = "Tessarin library";

// The profiles installed with a program that runs from PROGRAMFOLDER, found
// where the install rules put them relative to the program, so a copy
// installed under any prefix finds its own; reached through the link of
// kProfileLibraryName when the install made one. Empty when there is none.
wxString installedProfileLibrary(const wxString& programFolder);

// Settles both folders from the defaults beside the executable and the -c
// and -p options (taken verbatim), creating the profile folder when missing,
// and finds the installed profiles.
AppFolders settleAppFolders(const wxCmdLineParser& parser);

} // namespace tessarin
