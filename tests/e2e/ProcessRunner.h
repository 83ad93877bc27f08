#pragma once
// Starts the built program as a user would and watches it from outside.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

struct RunResult {
    int exitStatus = -1;   // the process's exit status, or 128+signal
    bool timedOut = false; // killed after the time limit
    std::string out, err;
};

struct RunOptions {
    std::chrono::milliseconds timeout{15000};
    std::map<std::string, std::string> env; // added to the environment ("" value unsets)
    std::string workDir;
    // Fed to the program's standard input; without it, input is /dev/null.
    std::optional<std::string> input;
    // Called once the process runs; may drive it (e.g. through WindowDriver.h).
    std::function<void(pid_t)> whileRunning;
};

RunResult runProgram(const std::vector<std::string>& args, const RunOptions& options = {});

// A whole file as it is on disk; empty when it cannot be read.
std::string readText(const std::string& path);

// Runs a shell command line to completion; returns its exit status.
int shell(const std::string& command);

} // namespace e2e
