// tspr check: what a profile's author would want to know before the window
// silently passes over it.

#include <iostream>
#include <string>

#include "Commands.h"
#include "Options.h"
#include "profile/ProfileCheck.h"
#include "ProfileInput.h"

namespace tspr {

// The exit statuses described at the end are those runCheck() computes below, so the text and the
// code have to change together.
const char* const kCheckUsage =
    "usage: tspr check PROFILE...\n"
    "\n"
    "Prints one line per finding, FILE:LINE: what, for lines the window ignores\n"
    "(before the first header, unknown keys, headers out of range or not ending\n"
    "in \"]\", [Cell N] for a bit outside 32..63, anything else unrecognised),\n"
    "captions shared by two shown bits, labels on bits the profile hides and\n"
    "captions longer than a cell shows (15 characters); and in the [Register]\n"
    "and [Field NAME] sections: unknown keys, values a key does not take,\n"
    "overlapping fields, fields past the register's width (8, 16, 32 or 64\n"
    "bits), listed values that do not fit their field, a name or value listed\n"
    "twice in one field, a field described twice, a reset value wider than the\n"
    "register, and (as a hint) fields over bits the profile hides. Prints\n"
    "nothing for a clean profile.\n"
    "\n"
    "  -h, --help  this text\n"
    "\n"
    "Exit status: 0 when every profile is clean; 1 on a finding; 2 on bad usage\n"
    "or a profile that cannot be read (the others are still checked).\n";

// Goes through the profiles in the order given and folds their outcomes into one status, in which
// an unreadable profile outweighs a finding.
int runCheck(const std::vector<std::string>& args)
{
    const ParsedOptions options = parseOptions(args, {});
    if (const auto done = helpOrUsageError(options, "check", kCheckUsage))
        return *done;
    if (options.operands.empty())
        return usageError("check", "no PROFILE given");

    int status = kSuccess;
    for (const std::string& path : options.operands) {
        const auto profile = loadProfile(path);
        if (!profile) {
            // Overwrites an earlier kFinding on purpose, and the loop goes on so that the
            // remaining profiles are still checked.
            status = kBadInput;
            continue;
        }
        for (const tessarin::Finding& finding : tessarin::checkProfileLines(profile->lines)) {
            std::cout << path << ":" << finding.lineNumber << ": " << finding.message << "\n";
            // Raised from success alone, so that a finding does not lower an earlier kBadInput: an
            // unreadable profile followed by one with findings ends in 2, and so does the reverse
            // order.
            if (status == kSuccess)
                status = kFinding;
        }
    }
    return status;
}

} // namespace tspr
