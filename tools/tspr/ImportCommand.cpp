// tspr import: profiles from the register descriptions vendors ship, so a
// new chip does not mean typing 32 labels per register by hand.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <unordered_map>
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
    std::string name;                        // "CR", in the file CR.tspr: most fit the string itself
    const std::string* folderName = nullptr; // one of the plan's folders
    std::uint32_t index = 0;                 // of its profile, in the order the import makes them
    bool exists = false;                     // something is at the place already (with --force only)

    // "UART0", or "" for the output folder itself.
    const std::string& folder() const { return *folderName; }
    std::string file() const { return name + ".tspr"; }
};

// What an import will write, settled before the first byte is: a refusal
// leaves the output folder as it was.
struct ImportPlan {
    fs::path folder;
    std::set<std::string> folders; // each once, however many targets are in it
    std::vector<Target> targets;   // by folder, so each folder is entered once
    bool unmapped = false;         // something was noted: exit status 1
};

fs::path placeOf(const fs::path& folder, const Target& target)
{
    return target.folder().empty() ? folder / target.file() : folder / target.folder() / target.file();
}

// The targets of the profiles at PLACES, each place once.
std::vector<Target> targetsOf(const std::vector<tessarin::ProfilePlace>& places, const fs::path& folder,
                              std::set<std::string>& folders, bool& unmapped, std::ostream& messages)
{
    std::vector<Target> targets(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        Target& target = targets[i];
        std::string path;
        for (const std::string& part : places[i].folders)
            path += (path.empty() ? "" : "/") + part;
        target.folderName = &*folders.insert(std::move(path)).first;
        target.name = places[i].name;
        target.index = static_cast<std::uint32_t>(i);
    }
    // Two at one place: the first made is written. Found by sorting the
    // places, not by a set of their names: tens of thousands of profiles
    // are planned while the import holds everything it read.
    auto place = [&targets](std::uint32_t t) {
        return std::tie(targets[t].folder(), targets[t].name, targets[t].index);
    };
    std::vector<std::uint32_t> order(targets.size());
    for (std::uint32_t t = 0; t < order.size(); ++t)
        order[t] = t;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return place(a) < place(b); });
    std::vector<bool> again(targets.size());
    for (std::size_t k = 1; k < order.size(); ++k) {
        const Target& before = targets[order[k - 1]];
        const Target& target = targets[order[k]];
        again[order[k]] = target.folder() == before.folder() && target.name == before.name;
    }
    std::size_t kept = 0;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        if (again[t]) {
            messages << "tspr import: two registers would both be " << shown(placeOf(folder, targets[t]))
                     << "; only the first is written\n";
            unmapped = true;
        } else {
            if (kept != t)
                targets[kept] = std::move(targets[t]);
            ++kept;
        }
    }
    targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(kept), targets.end());
    // By folder, each entered once; most imports write into one.
    const auto byFolder = [](const Target& a, const Target& b) { return a.folder() < b.folder(); };
    if (!std::is_sorted(targets.begin(), targets.end(), byFolder))
        std::stable_sort(targets.begin(), targets.end(), byFolder);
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
int checkTargets(ImportPlan& plan, bool force, std::ostream& messages)
{
    bool exists = false;
    for (auto group = plan.targets.begin(); group != plan.targets.end();) {
        const auto end = std::find_if(group, plan.targets.end(),
                                      [&](const Target& t) { return t.folder() != group->folder(); });
        const fs::path folder = group->folder().empty() ? plan.folder : plan.folder / group->folder();
        if (!group->folder().empty() && !staysInside(plan.folder, folder / group->file())) {
            messages << "tspr import: " << shown(placeOf(plan.folder, *group)) << " leads out of "
                      << shown(plan.folder) << " through a symlink; nothing written\n";
            return kBadInput;
        }
        const auto entries = entriesOf(folder);
        for (auto target = group; target != end; ++target) {
            const auto found = entries.find(target->file());
            if (found == entries.end())
                continue;
            target->exists = true;
            if (found->second && !staysInside(plan.folder, placeOf(plan.folder, *target))) {
                messages << "tspr import: " << shown(placeOf(plan.folder, *target)) << " leads out of "
                          << shown(plan.folder) << " through a symlink; nothing written\n";
                return kBadInput;
            }
            if (!force) {
                messages << "tspr import: " << shown(placeOf(plan.folder, *target)) << " exists already\n";
                exists = true;
            }
        }
        group = end;
    }
    if (exists) {
        messages << "tspr import: nothing written; --force overwrites\n";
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
class Output
{
public:
    Output(ImportPlan& plan, const std::string& source, std::ostream& messages)
        : plan_(plan), source_(source), messages_(messages), places_(plan.folder)
    {
    }

    bool begin()
    {
        if (places_.begin())
            return true;
        messages_ << "tspr import: " << shown(plan_.folder) << ": cannot write\n";
        return false;
    }

    // False, said on MESSAGES, when it could not be written.
    bool write(const Target& target, tessarin::ImportedProfile& profile)
    {
        // Paths are made for messages only: thousands of them cost more
        // than the writes they would name.
        if (first_ || target.folder() != entered_) {
            first_ = false;
            entered_ = target.folder();
            fs::path folder;
            bool fresh = false;
            if (!places_.folderFor(target.folder(), folder, fresh) || !batch_.enter(folder.string(), fresh)) {
                messages_ << "tspr import: " << shown(placeOf(plan_.folder, target)) << ": cannot write\n";
                return false;
            }
        }
        changes_.clear();
        const std::string text = tessarin::readableProfileText(profile, changes_);
        for (const std::string& change : changes_)
            messages_ << "tspr import: " << shown(source_) << ": " << shown(placeOf(plan_.folder, target)) << ": "
                      << shown(change) << "\n";
        plan_.unmapped = plan_.unmapped || !changes_.empty();
        if (const tessarin::ReplaceResult written = batch_.replace(target.file(), text, target.exists); !written) {
            messages_ << "tspr import: " << shown(placeOf(plan_.folder, target)) << ": cannot write"
                      << (written.failure == tessarin::ReplaceFailure::ReadOnly
                              ? " (the file is read-only; left as it is)"
                              : "")
                      << "\n";
            return false;
        }
        ++written_;
        return true;
    }

    // Profiles written: those planned, unless the import stopped short.
    std::size_t written() const { return written_; }

    // Everything written flushed, and the new folders named.
    int finish()
    {
        if (!batch_.flush()) {
            std::cerr << "tspr import: " << shown(plan_.folder)
                      << ": the profiles written could not be flushed to disk (" << std::strerror(errno) << ")\n";
            return kBadInput;
        }
        if (!places_.commit()) {
            std::cerr << "tspr import: " << shown(plan_.folder)
                      << ": a folder made for the profiles could not be put in place (" << std::strerror(errno)
                      << ")\n";
            return kBadInput;
        }
        return kSuccess;
    }

private:
    ImportPlan& plan_;
    const std::string& source_;
    std::ostream& messages_;
    tessarin::FileBatch batch_;
    Places places_;
    std::string entered_;
    bool first_ = true;
    std::vector<std::string> changes_;
    std::size_t written_ = 0;
};

// Where an import's profiles go, settled when the import says which it
// will make and before it makes the first; then each written as it comes.
// What is said meanwhile waits in MESSAGES for the import's notes to go first.
class ImportRun
{
public:
    ImportRun(const fs::path& folder, const std::string& source, bool force)
        : source_(source), force_(force)
    {
        plan_.folder = folder;
    }

    void planWith(const std::vector<tessarin::ProfilePlace>& places)
    {
        planned_ = true;
        plan_.targets = targetsOf(places, plan_.folder, plan_.folders, plan_.unmapped, messages_);
        if (plan_.targets.empty()) {
            messages_ << "tspr import: " << shown(fs::path(source_)) << ": no register with bits to import\n";
            status_ = kFinding;
            return;
        }
        status_ = checkTargets(plan_, force_, messages_);
        if (status_ != kSuccess)
            return;
        targetOf_.assign(places.size(), kNone);
        for (std::size_t t = 0; t < plan_.targets.size(); ++t)
            targetOf_[plan_.targets[t].index] = t;
        output_ = std::make_unique<Output>(plan_, source_, messages_);
        if (!output_->begin())
            status_ = kBadInput;
    }

    // The next profile the import made, written when it has a place.
    void take(tessarin::ImportedProfile& profile)
    {
        const std::size_t index = taken_++;
        if (status_ == kSuccess && index < targetOf_.size() && targetOf_[index] != kNone &&
            !output_->write(plan_.targets[targetOf_[index]], profile))
            status_ = kBadInput;
    }

    // After the import's notes: what was said while writing, then the
    // flush and the count.
    int finish(bool noted)
    {
        if (!planned_)
            planWith({});
        plan_.unmapped = plan_.unmapped || noted;
        std::cerr << messages_.str();
        if (status_ != kSuccess)
            return status_;
        if (const int failed = output_->finish(); failed != kSuccess)
            return failed;
        const std::size_t written = output_->written();
        std::cout << "wrote " << written << " profile" << (written == 1 ? "" : "s")
                  << " to " << shown(plan_.folder) << "\n";
        return plan_.unmapped ? kFinding : kSuccess;
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    const std::string& source_;
    const bool force_;
    ImportPlan plan_;
    std::ostringstream messages_;
    int status_ = kSuccess;
    bool planned_ = false;
    std::vector<std::size_t> targetOf_; // by profile index, kNone for one not written
    std::size_t taken_ = 0;
    std::unique_ptr<Output> output_;
};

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
    ImportRun run(fs::path(options.values.at("output")), source, options.switches.count("force") != 0);
    tessarin::ImportResult imported;
    // Profiles are written as they are made, never held all at once.
    tessarin::ProfileStream stream;
    stream.plan = [&](const std::vector<tessarin::ProfilePlace>& places) { run.planWith(places); };
    stream.take = [&](tessarin::ImportedProfile& profile) { run.take(profile); };
    imported = svd ? tessarin::importSvdFile(fromArgument(source), &stream)
                   : tessarin::importHeaderFile(fromArgument(source), includeDirs, &stream);
    if (!imported.error.empty()) {
        std::cerr << "tspr import: " << shown(imported.error) << "\n";
        return kBadInput;
    }
    for (const std::string& note : imported.notes)
        std::cerr << "tspr import: " << shown(note) << "\n";
    return run.finish(!imported.notes.empty());
}

} // namespace tspr
