#include "ProfileInput.h"

#include <iostream>

#include <wx/log.h>

#include "profile/ProfileRules.h"

namespace tspr {

wxString fromArgument(const std::string& arg)
{
    const wxString utf8 = wxString::FromUTF8(arg.c_str(), arg.size());
    if (!utf8.empty() || arg.empty())
        return utf8;
    return wxString(arg.c_str(), *wxConvFileName);
}

std::optional<LoadedProfile> loadProfile(const std::string& path)
{
    const wxString name = fromArgument(path);
    tessarin::ProfileLines read;
    {
        wxLogNull quiet; // the message below says the same, once
        read = tessarin::readProfileLines(name);
    }
    if (!read) {
        // The path as given, not as decoded: it must name the same file.
        std::cerr << "tspr: " << path
                  << tessarin::describeProfileFailure(wxString(), read).utf8_string() << "\n";
        return std::nullopt;
    }
    LoadedProfile profile;
    tessarin::ProfileLayout layout = tessarin::interpretProfileLines(read.lines);
    profile.view = tessarin::viewOf(layout);
    profile.description = std::move(layout.description);
    profile.lines = std::move(read.lines);
    return profile;
}

} // namespace tspr
