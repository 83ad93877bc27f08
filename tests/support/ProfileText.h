#pragma once
// Profile text as the loader takes it: one wxString a line. Texts are
// written in UTF-8 here; the toolkit leaves the C locale, so a narrow
// literal would not survive the conversion to wxString.

#include <initializer_list>
#include <string>
#include <vector>

#include <wx/string.h>

namespace testing_support {

// Lines separated by '\n'; a final '\n' leaves an empty last line.
inline std::vector<wxString> profileLines(const std::string& text)
{
    std::vector<wxString> lines;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        lines.push_back(wxString::FromUTF8(text.substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

template <typename Line>
std::vector<wxString> profileLines(std::initializer_list<Line> utf8)
{
    std::vector<wxString> lines;
    for (const Line& line : utf8)
        lines.push_back(wxString::FromUTF8(line));
    return lines;
}

template <typename Lines>
std::vector<wxString> profileLinesOf(const Lines& utf8)
{
    std::vector<wxString> lines;
    for (const auto& line : utf8)
        lines.push_back(wxString::FromUTF8(line));
    return lines;
}

} // namespace testing_support
