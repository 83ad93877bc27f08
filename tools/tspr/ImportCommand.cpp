// tspr import: profiles from the register descriptions vendors ship, so a
// new chip does not mean typing 32 labels per register by hand.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "files/AtomicFile.h"
#include "files/StagedFolder.h"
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
    "  --header FILE  a C header: DIR/REGISTER.tspr for each register it declares\n"
    "                 (a structure member, an offset or address macro, an extern\n"
    "                 volatile object), with the fields its position, width and\n"
    "                 mask macros give, evaluated through its own #define, #if\n"
    "                 and #include lines\n"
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

// A profile's place below the output folder.
struct Target {
    std::string folder; // "UART0", or "" for the output folder itself
    std::string file;   // "CR.tspr"
    tessarin::ImportedProfile* profile = nullptr;
    bool exists = false; // something is at the place already (with --force only)
};

// What an import will write, settled before the first byte is: a refusal
// leaves the output folder as it was.
struct ImportPlan {
    fs::path folder;
    std::vector<Target> targets; // by folder, so each folder is entered once
    bool unmapped = false;       // something was noted: exit status 1
};

fs::path placeOf(const fs::path& folder, const Target& target)
{
    return target.folder.empty() ? folder / target.file : folder / target.folder / target.file;
}

// The targets of IMPORTED's profiles, each place once.
std::vector<Target> targetsOf(tessarin::ImportResult& imported, const fs::path& folder, bool& unmapped)
{
    std::vector<Target> targets;
    targets.reserve(imported.profiles.size());
    std::unordered_set<std::string> places;
    for (tessarin::ImportedProfile& profile : imported.profiles) {
        Target target;
        for (const std::string& part : profile.folders)
            target.folder += (target.folder.empty() ? "" : "/") + part;
        target.file = profile.name + ".tspr";
        target.profile = &profile;
        if (!places.insert(target.folder + "/" + target.file).second) {
            std::cerr << "tspr import: two registers would both be " << shown(placeOf(folder, target))
                      << "; only the first is written\n";
            unmapped = true;
            continue;
        }
        targets.push_back(std::move(target));
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.folder < b.folder; });
    return targets;
}

// What a folder holds: name and whether it is a symlink, from one read
// of the folder rather than a look-up per target. Empty when it is missing.
std::unordered_map<std::string, bool> entriesOf(const fs::path& folder)
{
    std::unordered_map<std::string, bool> entries;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return entries;
    while (const dirent* entry = ::readdir(listing)) {
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            link = ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISLNK(info.st_mode);
        }
        entries.emplace(entry->d_name, link);
    }
    ::closedir(listing);
    return entries;
}

// Whether every target may be written: none exists unless FORCE, and none
// leads out of the output folder through a symlink. One check and one read
// per folder, however many thousands of files go into it.
int checkTargets(ImportPlan& plan, bool force)
{
    bool exists = false;
    for (auto group = plan.targets.begin(); group != plan.targets.end();) {
        const auto end = std::find_if(group, plan.targets.end(),
                                      [&](const Target& t) { return t.folder != group->folder; });
        const fs::path folder = group->folder.empty() ? plan.folder : plan.folder / group->folder;
        if (!group->folder.empty() && !staysInside(plan.folder, folder / group->file)) {
            std::cerr << "tspr import: " << shown(placeOf(plan.folder, *group)) << " leads out of "
                      << shown(plan.folder) << " through a symlink; nothing written\n";
            return kBadInput;
        }
        const auto entries = entriesOf(folder);
        for (auto target = group; target != end; ++target) {
            const auto found = entries.find(target->file);
            if (found == entries.end())
                continue;
            target->exists = true;
            if (found->second && !staysInside(plan.folder, placeOf(plan.folder, *target))) {
                std::cerr << "tspr import: " << shown(placeOf(plan.folder, *target)) << " leads out of "
                          << shown(plan.folder) << " through a symlink; nothing written\n";
                return kBadInput;
            }
            if (!force) {
                std::cerr << "tspr import: " << shown(placeOf(plan.folder, *target)) << " exists already\n";
                exists = true;
            }
        }
        group = end;
    }
    if (exists) {
        std::cerr << "tspr import: nothing written; --force overwrites\n";
        return kBadInput;
    }
    return kSuccess;
}

bool missing(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Where the plan's folders are written while the import runs. A folder not
// there yet (the output folder itself, or a peripheral's folder in it) is
// made whole under a hidden name and named when every profile in it is on
// the disk: no one ever sees half of it, and its files need no temporary
// and rename each.
class Places
{
public:
    explicit Places(const fs::path& output) : root_(output) {}

    // False when the output folder is missing and cannot be staged.
    bool begin()
    {
        fs::path folder = root_.lexically_normal();
        if (folder.filename().empty())
            folder = folder.parent_path();
        if (!missing(folder))
            return true;
        fs::path parent = folder.parent_path();
        if (parent.empty())
            parent = ".";
        std::error_code error;
        fs::create_directories(parent, error);
        if (error)
            return false;
        auto stage = std::make_unique<tessarin::StagedFolder>(parent.string(), folder.filename().string());
        if (!stage->valid())
            return false;
        root_ = stage->path();
        staged_.emplace_back(std::move(stage));
        wholeStaged_ = true;
        return true;
    }

    // The folder FOLDER (relative, "" for the output folder) is written
    // in, made when missing; FRESH when no one sees it under its name yet.
    bool folderFor(const std::string& folder, fs::path& place, bool& fresh)
    {
        fresh = wholeStaged_;
        place = root_;
        if (!folder.empty() && !wholeStaged_) {
            const std::string top = folder.substr(0, folder.find('/'));
            auto found = tops_.find(top);
            if (found == tops_.end()) {
                fs::path stage;
                if (missing(root_ / top)) {
                    auto staged = std::make_unique<tessarin::StagedFolder>(root_.string(), top);
                    if (!staged->valid())
                        return false;
                    stage = staged->path();
                    staged_.emplace_back(std::move(staged));
                }
                found = tops_.emplace(top, stage).first;
            }
            if (!found->second.empty()) {
                fresh = true;
                place = found->second;
                if (top.size() < folder.size())
                    place /= folder.substr(top.size() + 1);
            } else {
                place /= folder;
            }
        } else if (!folder.empty()) {
            place /= folder;
        }
        std::error_code error;
        fs::create_directories(place, error);
        return !error;
    }

    // Every staged folder given its name; the profiles in them are flushed.
    bool commit()
    {
        for (const auto& stage : staged_)
            if (!stage->commit())
                return false;
        return true;
    }

private:
    fs::path root_;
    bool wholeStaged_ = false;
    std::unordered_map<std::string, fs::path> tops_; // a top folder's staged place, or "" when it was there
    std::vector<std::unique_ptr<tessarin::StagedFolder>> staged_;
};

// Every profile of PLAN written whole (a full disk or a crash leaves the old
// profile or none, never half of one): a replacement as a temporary renamed
// over its place, a new profile in a folder that was there linked in whole,
// one in a new folder straight into that folder while it is hidden. Then
// the file systems they are on flushed once, and the new folders named:
// every profile is on the disk before the import says it is done.
int writeProfiles(ImportPlan& plan, const std::string& source)
{
    tessarin::FileBatch batch;
    Places places(plan.folder);
    if (!places.begin()) {
        std::cerr << "tspr import: " << shown(plan.folder) << ": cannot write\n";
        return kBadInput;
    }
    std::string entered;
    bool first = true;
    std::vector<std::string> changes;
    for (const Target& target : plan.targets) {
        // Paths are made for messages only: thousands of them cost more
        // than the writes they would name.
        if (first || target.folder != entered) {
            first = false;
            entered = target.folder;
            fs::path folder;
            bool fresh = false;
            if (!places.folderFor(target.folder, folder, fresh) || !batch.enter(folder.string(), fresh)) {
                std::cerr << "tspr import: " << shown(placeOf(plan.folder, target)) << ": cannot write\n";
                return kBadInput;
            }
        }
        changes.clear();
        const std::string text = tessarin::readableProfileText(*target.profile, changes);
        for (const std::string& change : changes)
            std::cerr << "tspr import: " << shown(source) << ": " << shown(placeOf(plan.folder, target)) << ": "
                      << shown(change) << "\n";
        plan.unmapped = plan.unmapped || !changes.empty();
        if (const tessarin::ReplaceResult written = batch.replace(target.file, text, target.exists); !written) {
            std::cerr << "tspr import: " << shown(placeOf(plan.folder, target)) << ": cannot write"
                      << (written.failure == tessarin::ReplaceFailure::ReadOnly ? " (the file is read-only; left as it is)"
                                                                                : "")
                      << "\n";
            return kBadInput;
        }
    }
    if (!batch.flush()) {
        std::cerr << "tspr import: " << shown(plan.folder) << ": the profiles written could not be flushed to disk ("
                  << std::strerror(errno) << ")\n";
        return kBadInput;
    }
    if (!places.commit()) {
        std::cerr << "tspr import: " << shown(plan.folder) << ": a folder made for the profiles could not be put in place ("
                  << std::strerror(errno) << ")\n";
        return kBadInput;
    }
    return kSuccess;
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
    tessarin::ImportResult imported =
        svd ? tessarin::importSvdFile(fromArgument(source)) : tessarin::importHeaderFile(fromArgument(source), includeDirs);
    if (!imported.error.empty()) {
        std::cerr << "tspr import: " << shown(imported.error) << "\n";
        return kBadInput;
    }
    for (const std::string& note : imported.notes)
        std::cerr << "tspr import: " << shown(note) << "\n";

    ImportPlan plan;
    plan.folder = fs::path(options.values.at("output"));
    plan.unmapped = !imported.notes.empty();
    plan.targets = targetsOf(imported, plan.folder, plan.unmapped);
    if (plan.targets.empty()) {
        std::cerr << "tspr import: " << shown(fs::path(source)) << ": no register with bits to import\n";
        return kFinding;
    }
    if (const int refused = checkTargets(plan, options.switches.count("force") != 0); refused != kSuccess)
        return refused;
    if (const int failed = writeProfiles(plan, source); failed != kSuccess)
        return failed;
    std::cout << "wrote " << plan.targets.size() << " profile" << (plan.targets.size() == 1 ? "" : "s") << " to "
              << shown(plan.folder) << "\n";
    return plan.unmapped ? kFinding : kSuccess;
}

} // namespace tspr
