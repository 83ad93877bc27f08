#pragma once
// What an importer makes of a register description before anything touches
// the disk: profiles in memory and, beside them, every part of the
// description that did not become a bit. Writing the files is the caller's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/FileBytes.h"
#include "profile/ProfileRules.h"
#include "files/ReadLimits.h"
#include "profile/RegisterDescription.h"

namespace tessarin {

// Arrays of arrays in a description multiply: a few lines can ask for a
// million files. The largest real devices have a few thousand registers.
constexpr std::size_t kMaxImportedProfiles = 65536;

// The note an importer leaves, once, where it stops at that limit.
inline std::string tooManyRegistersNote()
{
    return "more than " + std::to_string(kMaxImportedProfiles) + " registers; the rest are not imported";
}

struct ImportedProfile {
    // Where the file goes below the output folder: folders, then the file
    // name without ".tspr". Every part is already a safe file name.
    std::vector<std::string> folders;
    std::string name;
    std::vector<std::string> comments;                // header comment lines, without "#"
    std::array<std::string, kMaxRegisterBits> captions; // UTF-8; empty: the bit is hidden
    // Width, reset, fields and their meanings; a register with no fields
    // shows its bits below the width with their default captions.
    RegisterDescription reg;
};

// Profiles handed on one at a time as an import makes them, so that a
// large description never holds all of them at once: first where each
// will go, in order, then each profile in that order.
struct ProfilePlace {
    std::vector<std::string> folders;
    std::string name;
};
struct ProfileStream {
    std::function<void(const std::vector<ProfilePlace>&)> plan; // once, before the first profile
    std::function<void(ImportedProfile&)> take;                // each profile, in the order planned
};

struct ImportResult {
    std::string error;                      // set when the description could not be read at all
    std::vector<ImportedProfile> profiles;  // empty when they went to a ProfileStream
    std::vector<std::string> notes;         // "file:line: what was not mapped, or renamed"
};

// Reads a description file whole, up to maxBytes (its kind's limit in
// ReadLimits.h), and hands its bytes to an importer, or reports why the file
// could not be read.
template <typename ImportText>
ImportResult importDescriptionFile(const wxString& path, std::uint64_t maxBytes, ImportText importText)
{
    const FileContents file = readFileBytes(path, maxBytes);
    if (!file) {
        ImportResult result;
        result.error = describeReadFailure(path, file.failure, maxBytes).utf8_string();
        return result;
    }
    return importText(file.bytes, path.utf8_string());
}

} // namespace tessarin
