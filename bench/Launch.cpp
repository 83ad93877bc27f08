/*
 * Forks a program with silenced output, polls the X queue for the first mapped window, and ends
 * the child by signal and wait.
 */
#include "Launch.h"

#include <cstdio>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

pid_t launchQuiet(const std::vector<std::string>& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    return pid;
}

Window waitForFirstMap(Display* display, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, so XPending is asked first to keep the deadline in
        // force.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // The first top-level map is the main window; a box comes later.
            if (event.type == MapNotify)
                return event.xmap.window;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

void killAndReap(pid_t pid)
{
    kill(pid, SIGKILL);
    // Waiting collects the killed child, which would otherwise stay a zombie.
    waitpid(pid, nullptr, 0);
}

} // namespace bench
