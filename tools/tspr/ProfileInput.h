#pragma once
// Opening a profile on the command line exactly as the window opens it.

#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "profile/ProfileView.h"

namespace tspr {

struct LoadedProfile {
    std::vector<wxString> lines;
    tessarin::ProfileView view;
    tessarin::RegisterDescription description; // fields, reset value and width, when the profile gives them
};

// Nothing, after saying so on stderr, when the file cannot be read.
std::optional<LoadedProfile> loadProfile(const std::string& path);

// Arguments arrive as bytes; names and paths are UTF-8 where valid and the
// locale's encoding otherwise.
wxString fromArgument(const std::string& arg);

} // namespace tspr
