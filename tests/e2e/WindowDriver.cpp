/*
 * Finds a process's window from outside and asks it to close. waitForWindow polls xdotool through
 * shell, each answer coming back through one temporary file, until a title matches or the time
 * runs out. requestClose takes the id found and sends the request over an X connection opened for
 * that call alone.
 */
#include "WindowDriver.h"

#include "ProcessRunner.h"
#include "WindowClose.h"

#include <regex>
#include <sstream>
#include <thread>

#include <X11/Xlib.h>

#include <stdlib.h>
#include <unistd.h>

namespace e2e {

std::string waitForWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    char idPath[] = "/tmp/tessarin-e2e-win-XXXXXX";
    const int fd = mkstemp(idPath);
    close(fd);
    std::string id;
    while (std::chrono::steady_clock::now() < deadline) {
        // The process's shown windows (_NET_WM_PID), then their titles read
        // here: xdotool's own --name cannot match a UTF-8 title such as
        // "demo — Tessarin".
        shell("xdotool search --onlyvisible --pid " + std::to_string(pid) + " > " + idPath + " 2>/dev/null");
        // The ids are copied into the stream first, because the loop below overwrites the same
        // file with each window's name.
        std::istringstream ids(readText(idPath));
        const std::regex wanted("^" + title + "$");
        for (std::string candidate; std::getline(ids, candidate) && id.empty();) {
            shell("xdotool getwindowname " + candidate + " > " + idPath + " 2>/dev/null");
            std::string name = readText(idPath);
            if (!name.empty() && name.back() == '\n')
                name.pop_back();
            if (std::regex_match(name, wanted))
                id = candidate;
        }
        if (!id.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unlink(idPath);
    return id;
}

bool requestClose(const std::string& windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Base 0 takes a decimal id or one prefixed 0x; the empty id of a time-out makes stoul throw.
    const bool sent = tessarin::x11::sendCloseRequest(display, std::stoul(windowId, nullptr, 0));
    XCloseDisplay(display);
    return sent;
}

} // namespace e2e
