// tspr: the window's bit-naming profiles on the command line, for scripts,
// logs and CI. Only the toolkit's base library is started: no display.

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "Commands.h"
#include "ProfileInput.h"
#include "text/NearestNames.h"
#include "text/TerminalText.h"
#include "Tessarin_private.h"

namespace {

// Usage text, dispatch and the spelling suggestion all read this table, so a new entry here
// reaches all three.
const tspr::Command kCommands[] = {
    {"decode", "name the set bits of values", tspr::runDecode},
    {"encode", "the value with the named bits set", tspr::runEncode},
    {"import", "profiles from a CMSIS-SVD file or a C header", tspr::runImport},
    {"check", "find what the window would ignore or cut short", tspr::runCheck},
    {"diff", "the fields that differ between two values", tspr::runDiff},
};

void printUsage(std::ostream& out)
{
    out << "usage: tspr COMMAND [OPTIONS] ARGUMENTS...\n"
           "       tspr COMMAND --help\n"
           "       tspr --version\n\n"
           "Reads and writes the bit-naming profiles (.tspr) of Tessarin.\n\n"
           "commands:\n";
    // Pads names to a column of 8: "decode" gets two spaces, "diff" four. A name must stay shorter
    // than 8 characters, since the subtraction is unsigned and would wrap for a longer one.
    for (const auto& command : kCommands)
        out << "  " << command.name << std::string(8 - std::strlen(command.name), ' ') << command.summary << "\n";
    out << "\nexit status: 0 success, 1 a finding, 2 bad usage or unreadable input\n";
}

} // namespace

namespace tspr {

// Returns the exit status as well as printing, so a command can report and leave in one return
// statement.
int usageError(const char* command, const std::string& why)
{
    std::cerr << "tspr " << command << ": " << why << "\n"
              << "Try 'tspr " << command << " --help'.\n";
    return kBadInput;
}

// An empty result means the command should carry on; otherwise it holds the exit status to return.
// Help is tested first, so it wins even when the same arguments also contain a mistake.
std::optional<int> helpOrUsageError(const ParsedOptions& options, const char* command, const char* usage)
{
    if (options.help) {
        std::cout << usage;
        return kSuccess;
    }
    if (!options.error.empty())
        return usageError(command, options.error);
    return std::nullopt;
}

} // namespace tspr

int main(int argc, char** argv)
{
    // Drops the program name. With argc at 0 there is none to skip, and the range is simply empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return tspr::kBadInput;
    }
    // Help and version are answered before the toolkit starts, so they work even where it cannot.
    // Help that was asked for goes to stdout with success; the same text after a mistake goes to
    // stderr.
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printUsage(std::cout);
        return tspr::kSuccess;
    }
    // The version of the window it comes with: both read profiles alike.
    if (args[0] == "--version") {
        if (args.size() > 1) {
            std::cerr << "tspr: --version takes no arguments\n";
            return tspr::kBadInput;
        }
        std::cout << "tspr (" PRODUCT_NAME ") " PRODUCT_VERSION "\n";
        return tspr::kSuccess;
    }

    // Lives until main returns, so the toolkit stays up while a command runs and is shut down on
    // every return below.
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        std::cerr << "tspr: the toolkit could not start\n";
        return tspr::kBadInput;
    }

    for (const auto& command : kCommands) {
        if (args[0] != command.name)
            continue;
        // The command name is removed, leaving the command only its own options and operands.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        try {
            return command.run(rest);
        } catch (const std::exception& e) {
            // Out of memory on a huge input and the like: still a message and
            // a status a script can act on, never an abort.
            std::cerr << "tspr " << command.name << ": " << e.what() << "\n";
            return tspr::kBadInput;
        }
    }
    // Reached only when no table entry matched, as a match returns from inside the loop.
    std::vector<std::string> names;
    for (const auto& command : kCommands)
        names.emplace_back(command.name);
    const auto nearest = tessarin::nearestNames(args[0], names, 1);
    // The typed word is decoded and passed through terminalLine before it is shown. The suggestion
    // is read only when the list has one.
    std::cerr << "tspr: unknown command '" << tessarin::terminalLine(tspr::fromArgument(args[0])) << "'"
              << (nearest.empty() ? "" : "; did you mean " + nearest.front() + "?") << "\n";
    printUsage(std::cerr);
    return tspr::kBadInput;
}
