#pragma once
// The program's window seen from outside, on the X display the tests run on:
// only the tests that start the window need this, and with it X11.

#include <chrono>
#include <string>

#include <sys/types.h>

namespace e2e {

// Waits until the process shows a top-level window of the given title; any
// other program's window on the display is ignored. Returns its X window id
// as text, or "" on time-out.
std::string waitForWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout);

// Asks the window to close the way a window manager's close box does
// (WM_DELETE_WINDOW), which reaches the program's normal close handling.
bool requestClose(const std::string& windowId);

} // namespace e2e
