#pragma once
// The frame's title: which profile is loaded, told the way desktop windows
// name their document ("cfsr — Tessarin").

#include <wx/string.h>

namespace tessarin {

// "Tessarin" without a profile; else the profile's file name, without its
// folder and a ".tspr" ending, before the program's name.
wxString windowTitle(const wxString& profilePath);

} // namespace tessarin
