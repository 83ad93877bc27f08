#include "ProfileInput.h"

#include <iostream>

#include <wx/log.h>

#include "ProfileRules.h"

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
    std::optional<std::vector<wxString>> lines;
    {
        wxLogNull quiet; // the message below says the same, once
        lines = tessarin::readProfileLines(name);
    }
    if (!lines) {
        std::cerr << "tspr: " << path << ": cannot open or read the profile\n";
        return std::nullopt;
    }
    LoadedProfile profile;
    profile.view = tessarin::viewOf(tessarin::interpretProfileLines(*lines));
    profile.lines = std::move(*lines);
    return profile;
}

} // namespace tspr
