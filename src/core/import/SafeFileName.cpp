#include "import/SafeFileName.h"

namespace tessarin {

namespace {

constexpr std::size_t kMaxNameBytes = 200;

bool isSafe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

} // namespace

std::string safeFileName(const std::string& name)
{
    std::string safe;
    for (const char c : name.substr(0, kMaxNameBytes))
        safe += isSafe(c) ? c : '_';
    if (safe.empty())
        return "_";
    // Neither a hidden file nor one a command in the folder (rm -r *)
    // would read as an option.
    if (safe.front() == '.' || safe.front() == '-')
        safe.front() = '_';
    return safe;
}

} // namespace tessarin
