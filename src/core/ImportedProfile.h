#pragma once
// What an importer makes of a register description before anything touches
// the disk: profiles in memory and, beside them, every part of the
// description that did not become a bit. Writing the files is the caller's.

#include <array>
#include <string>
#include <vector>

#include "ProfileRules.h"

namespace tessarin {

struct ImportedProfile {
    // Where the file goes below the output folder: folders, then the file
    // name without ".tspr". Every part is already a safe file name.
    std::vector<std::string> folders;
    std::string name;
    std::vector<std::string> comments;                // header comment lines, without "#"
    std::array<std::string, kRegisterBits> captions;  // UTF-8; empty: the bit is hidden
};

struct ImportResult {
    std::string error;                      // set when the description could not be read at all
    std::vector<ImportedProfile> profiles;
    std::vector<std::string> notes;         // "file:line: what was not mapped, or renamed"
};

} // namespace tessarin
