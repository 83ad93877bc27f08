#pragma once
// The subcommands of tspr. Each takes the arguments after its own name and
// returns the process's exit status.

#include <optional>
#include <string>
#include <vector>

#include "Options.h"

namespace tspr {

enum ExitStatus : int {
    kSuccess = 0,
    kFinding = 1,  // the command ran and found something worth failing a CI job on
    kBadInput = 2, // bad usage, or input that could not be read at all
};

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

int runDecode(const std::vector<std::string>& args);
int runEncode(const std::vector<std::string>& args);
int runImport(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);
int runDiff(const std::vector<std::string>& args);

// Prints "tspr COMMAND: why" and where to find the usage; returns kBadInput.
int usageError(const char* command, const std::string& why);

// What every command does first: prints USAGE for --help (kSuccess) or
// reports bad usage (kBadInput). Empty when the command goes on.
std::optional<int> helpOrUsageError(const ParsedOptions& options, const char* command, const char* usage);

} // namespace tspr
