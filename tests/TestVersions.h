#pragma once
// The versions the tests speak of, from the build: the one this build is
// (project() in the top CMakeLists.txt, passed as TESSARIN_PROJECT_VERSION)
// and a newer one made from it. A release changes both with it, so a version
// bump breaks no test that is not about the version itself.

#include <string>

namespace test_versions {

inline const std::string kRunning = TESSARIN_PROJECT_VERSION;

// The running version with its minor number one up and the rest as it was:
// "1.1.0" gives "1.2.0".
inline std::string nextMinor(const std::string& version)
{
    const std::size_t dot = version.find('.');
    if (dot == std::string::npos)
        return version + ".1";
    std::size_t end = version.find('.', dot + 1);
    if (end == std::string::npos)
        end = version.size();
    const int minor = std::stoi(version.substr(dot + 1, end - dot - 1));
    return version.substr(0, dot + 1) + std::to_string(minor + 1) + version.substr(end);
}

inline const std::string kNewer = nextMinor(kRunning);

} // namespace test_versions
