// tspr import: profiles from the register descriptions vendors ship, so a
// new chip does not mean typing 32 labels per register by hand.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <system_error>

#include <unistd.h>

#include "files/AtomicFile.h"
#include "Commands.h"
#include "import/header/HeaderImport.h"
#include "Options.h"
#include "ProfileInput.h"
#include "profile/ProfileWriter.h"
#include "import/svd/SvdImport.h"
#include "text/TerminalText.h"

namespace fs = std::filesystem;

namespace tspr {

const char* const kImportUsage =
    "usage: tspr import (--svd FILE | --header FILE [-I DIR]) -o DIR [--force]\n"
    "\n"
    "Writes one profile per register into DIR (made when missing).\n"
    "  --svd FILE     a CMSIS-SVD description: DIR/PERIPHERAL/REGISTER.tspr,\n"
    "                 CLUSTER_REGISTER.tspr for a register inside a cluster\n"
    "  --header FILE  a C header in the CMSIS, Nordic, ASF, pico or libopencm3\n"
    "                 style: DIR/REGISTER.tspr, the register's part of each macro\n"
    "                 name told by the header's structures and register macros\n"
    "  -I, --include DIR\n"
    "                 with --header: a folder where #include finds headers after\n"
    "                 the header's own folder (nothing outside these is read)\n"
    "  -o, --output DIR\n"
    "  --force        overwrite existing profiles (otherwise nothing is written)\n"
    "  -h, --help     this text\n"
    "\n"
    "One-bit fields become captions, wider fields FIELD[0].. from their low bit\n"
    "up; bits no field covers are hidden, and a register without fields shows\n"
    "all its bits. Every part of the description that\n"
    "did not become a bit, and every name changed to make a safe file name, is\n"
    "named on standard error as FILE:LINE: what.\n"
    "\n"
    "Exit status: 0 when everything was mapped; 1 when profiles were written\n"
    "but something was not mapped; 2 on bad usage, an unreadable or malformed\n"
    "description, a profile that exists already, or a write that failed.\n";

namespace {

// Names in a description are outside input: an escape sequence in one must
// reach the terminal as text, not retitle or clear it.
std::string shown(const std::string& utf8)
{
    return tessarin::terminalSafe(wxString::FromUTF8(utf8.data(), utf8.size()));
}

std::string shown(const fs::path& path)
{
    return tessarin::terminalSafe(fromArgument(path.string()));
}

// Whether TARGET, with every symlink on its way resolved, still lies inside
// FOLDER: a link planted in the output folder must not carry a write
// elsewhere.
bool staysInside(const fs::path& folder, const fs::path& target)
{
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(target, error);
    if (error)
        return false;
    const auto [baseEnd, resolvedAt] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    return baseEnd == base.end() && resolvedAt != resolved.end();
}

// A temporary file renamed over the target: a full disk or a crash leaves
// the old profile or none, never half of one.
bool writeFile(const fs::path& path, const std::string& text)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        return false;
    return static_cast<bool>(tessarin::replaceFileContents(fromArgument(path.string()), text, false));
}

} // namespace

int runImport(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(
        args, {{"svd", '\0', true}, {"header", '\0', true}, {"output", 'o', true}, {"force", '\0', false},
               {"include", 'I', true}});
    if (const auto done = helpOrUsageError(options, "import", kImportUsage))
        return *done;
    const bool svd = options.values.count("svd") != 0;
    if (svd == (options.values.count("header") != 0))
        return usageError("import", "give one of --svd FILE or --header FILE");
    if (!options.values.count("output"))
        return usageError("import", "no output folder given (-o DIR)");
    if (!options.operands.empty())
        return usageError("import", "unexpected argument '" + options.operands.front() + "'");
    if (svd && options.values.count("include"))
        return usageError("import", "-I DIR is for --header only");
    std::vector<std::string> includeDirs;
    if (const auto dir = options.values.find("include"); dir != options.values.end())
        includeDirs.push_back(dir->second);

    const std::string& source = options.values.at(svd ? "svd" : "header");
    const tessarin::ImportResult imported =
        svd ? tessarin::importSvdFile(fromArgument(source)) : tessarin::importHeaderFile(fromArgument(source), includeDirs);
    if (!imported.error.empty()) {
        std::cerr << "tspr import: " << shown(imported.error) << "\n";
        return kBadInput;
    }
    for (const std::string& note : imported.notes)
        std::cerr << "tspr import: " << shown(note) << "\n";

    // Every target is settled before the first byte is written, so a refusal
    // leaves the folder as it was.
    const fs::path folder(options.values.at("output"));
    std::map<fs::path, const tessarin::ImportedProfile*> targets;
    bool unmapped = !imported.notes.empty();
    for (const tessarin::ImportedProfile& profile : imported.profiles) {
        fs::path target = folder;
        for (const std::string& part : profile.folders)
            target /= part;
        target /= profile.name + ".tspr";
        if (!targets.emplace(target, &profile).second) {
            std::cerr << "tspr import: two registers would both be " << shown(target)
                      << "; only the first is written\n";
            unmapped = true;
        }
    }
    if (targets.empty()) {
        std::cerr << "tspr import: " << shown(fs::path(source)) << ": no register with bits to import\n";
        return kFinding;
    }

    if (!options.switches.count("force")) {
        bool exists = false;
        for (const auto& entry : targets) {
            std::error_code error;
            if (fs::exists(fs::symlink_status(entry.first, error))) {
                std::cerr << "tspr import: " << shown(entry.first) << " exists already\n";
                exists = true;
            }
        }
        if (exists) {
            std::cerr << "tspr import: nothing written; --force overwrites\n";
            return kBadInput;
        }
    }

    std::error_code madeError;
    fs::create_directories(folder, madeError);
    for (const auto& entry : targets) {
        if (!staysInside(folder, entry.first)) {
            std::cerr << "tspr import: " << shown(entry.first) << " leads out of " << shown(folder)
                      << " through a symlink; nothing written\n";
            return kBadInput;
        }
    }
    for (const auto& [target, profile] : targets) {
        if (!writeFile(target, tessarin::profileText(*profile))) {
            std::cerr << "tspr import: " << shown(target) << ": cannot write\n";
            return kBadInput;
        }
    }
    // One flush for the whole batch: every profile reaches the disk before
    // the import says it is done.
    ::sync();
    std::cout << "wrote " << targets.size() << " profile" << (targets.size() == 1 ? "" : "s") << " to "
              << shown(folder) << "\n";
    return unmapped ? kFinding : kSuccess;
}

} // namespace tspr
