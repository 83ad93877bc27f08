#pragma once
// Imported profiles written out and read back through the window's own
// reader: what a user sees when opening the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "profile/ImportedProfile.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileWriter.h"

namespace import_test {

inline tessarin::ProfileLayout readBack(const tessarin::ImportedProfile& profile)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("tspr-unit-" + std::to_string(getpid()) + "-" + profile.name + ".tspr");
    {
        std::ofstream out(path, std::ios::binary);
        out << tessarin::profileText(profile);
    }
    const auto lines = tessarin::readProfileLines(path.string());
    std::filesystem::remove(path);
    EXPECT_TRUE(lines);
    return tessarin::interpretProfileLines(lines.lines);
}

// Every bit as the window shows it: its caption, or "-" when hidden.
inline std::array<std::string, tessarin::kRegisterBits> cells(const tessarin::ProfileLayout& layout)
{
    std::array<std::string, tessarin::kRegisterBits> shown;
    for (int bit = 0; bit < tessarin::kRegisterBits; ++bit) {
        const auto& d = layout.bits[static_cast<std::size_t>(bit)];
        shown[static_cast<std::size_t>(bit)] =
            d.shown == std::optional<bool>(false) ? "-" : d.caption.value_or("1 << " + std::to_string(bit)).utf8_string();
    }
    return shown;
}

using Cells = std::array<std::string, tessarin::kRegisterBits>;

// The cells expected: the captions given, every other bit hidden.
inline Cells expectCells(const std::map<int, std::string>& captions)
{
    Cells cells;
    cells.fill("-");
    for (const auto& [bit, caption] : captions)
        cells[static_cast<std::size_t>(bit)] = caption;
    return cells;
}

inline const tessarin::ImportedProfile* find(const tessarin::ImportResult& result, const std::string& folder,
                                             const std::string& name)
{
    for (const auto& p : result.profiles)
        if (p.name == name && (folder.empty() ? p.folders.empty() : p.folders == std::vector<std::string>{folder}))
            return &p;
    return nullptr;
}

} // namespace import_test
