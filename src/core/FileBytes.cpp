#include "FileBytes.h"

#include <wx/ffile.h>
#include <wx/log.h>

namespace tessarin {

std::optional<std::string> readFileBytes(const wxString& path)
{
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    size_t got = 0;
    do {
        got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
    } while (got == sizeof buffer);
    if (file.Error())
        return std::nullopt;
    return bytes;
}

} // namespace tessarin
