#pragma once
// Imported profiles written out and read back through the window's own
// reader: what a user sees when opening the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "profile/ImportedProfile.h"
#include "profile/ProfileRules.h"
#include "profile/ProfileView.h"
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

// Every bit as it is shown: its caption, or "-" when hidden. Bits 0..31 as
// a reader that knows only bits shows them (their Label= lines), and for a
// 64-bit profile bits 32..63 as the window does, from the fields and [Cell]
// sections over them.
inline std::vector<std::string> cells(const tessarin::ProfileLayout& layout)
{
    std::vector<std::string> shown(static_cast<std::size_t>(layout.description.cellCount()));
    const tessarin::ProfileView view = tessarin::viewOf(layout);
    for (std::size_t bit = 0; bit < shown.size(); ++bit) {
        const auto& d = layout.bits[bit];
        if (bit >= static_cast<std::size_t>(tessarin::kRegisterBits))
            shown[bit] = view[bit].hidden ? "-" : view[bit].caption.utf8_string();
        else
            shown[bit] = d.shown == std::optional<bool>(false)
                             ? "-"
                             : d.caption.value_or("1 << " + std::to_string(bit)).utf8_string();
    }
    return shown;
}

using Cells = std::vector<std::string>;

// The cells expected of a BITS-bit view: the captions given, every other
// bit hidden.
inline Cells expectCells(const std::map<int, std::string>& captions, int bits = tessarin::kRegisterBits)
{
    Cells cells(static_cast<std::size_t>(bits), "-");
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
