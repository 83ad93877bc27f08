// Close-to-exit: the time from the close request (the window manager's
// WM_DELETE_WINDOW) to the process gone, while an update check is in flight.
//
//   close_bench RUNS DELAY_MS -- PROGRAM ARGS...
// DELAY_MS after the window maps, the close is sent; the program's settings
// decide what the check is doing then.

#include "Launch.h"
#include "WindowClose.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using bench::Clock;

// Milliseconds from close request to exit, or -1 when it never mapped/exited.
double runOnce(Display* display, const std::vector<std::string>& command, int delayMs)
{
    XSync(display, True);
    const pid_t pid = bench::launchQuiet(command);
    const Window mapped = bench::waitForFirstMap(display, Clock::now() + std::chrono::seconds(20));
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const auto start = Clock::now();
        tessarin::x11::sendCloseRequest(display, mapped);
        while (Clock::now() - start < std::chrono::seconds(10)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    bench::killAndReap(pid);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s RUNS DELAY_MS -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int delayMs = std::atoi(argv[2]);
    std::vector<std::string> command(argv + 4, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<double> samples;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const double ms = runOnce(display, command, delayMs);
        if (ms < 0)
            ++failures;
        else
            samples.push_back(ms);
    }
    XCloseDisplay(display);
    if (samples.empty()) {
        std::printf("n/a (no run closed)");
        return 1;
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%.1f ms (%.1f..%.1f)%s", samples[samples.size() / 2], samples.front(), samples.back(),
                failures ? " some runs did not close" : "");
    return 0;
}
