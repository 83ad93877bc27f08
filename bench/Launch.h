#pragma once
// Starting a program under test and watching the display for its window,
// shared by the start-up and close benches.

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

using Clock = std::chrono::steady_clock;

// fork/exec COMMAND (argv[0] a path) with its output thrown away.
pid_t launchQuiet(const std::vector<std::string>& command);

// The first top-level window mapped before DEADLINE, or 0. The display must
// watch the root's SubstructureNotify; earlier events are dropped first by
// the caller (XSync with discard).
Window waitForFirstMap(Display* display, Clock::time_point deadline);

void killAndReap(pid_t pid);

} // namespace bench
