#pragma once
// The subcommands of tspr. Each takes the arguments after its own name and
// returns the process's exit status.

#include <string>
#include <vector>

namespace tspr {

enum ExitStatus : int {
    kSuccess = 0,
    kFinding = 1,  // the command ran and found something worth failing a CI job on
    kBadInput = 2, // bad usage, or input that could not be read at all
};

struct Command {
    const char* name;
    const char* summary;
    const char* usage; // the full --help text of the command
    int (*run)(const std::vector<std::string>& args);
};

int runDecode(const std::vector<std::string>& args);
int runEncode(const std::vector<std::string>& args);
int runImport(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);

extern const char* const kDecodeUsage;
extern const char* const kEncodeUsage;
extern const char* const kImportUsage;
extern const char* const kCheckUsage;

// Prints "tspr COMMAND: why" and where to find the usage; returns kBadInput.
int usageError(const char* command, const std::string& why);

} // namespace tspr
