// Start-up from exec to the first top-level window mapped, and peak memory,
// for the program and a bare toolkit frame in the same run.
//
//   startup_bench RUNS -- PROGRAM ARGS... [--vs BARE ARGS...]

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double ms;
    long peakKiB;
};

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

Sample runOnce(Display* display, const std::vector<std::string>& command)
{
    XSync(display, True); // drop maps from earlier runs
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Sample sample{-1, -1};
    const auto deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && sample.ms < 0)
                sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (sample.ms >= 0)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Let the first paint and idle work settle before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sample.peakKiB = peakKiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return sample;
}

void report(const char* name, std::vector<Sample> samples, double baseMs, long baseKiB)
{
    std::sort(samples.begin(), samples.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
    const double median = samples[samples.size() / 2].ms;
    const double lo = samples.front().ms, hi = samples.back().ms;
    std::vector<long> mem;
    for (auto& s : samples)
        mem.push_back(s.peakKiB);
    std::sort(mem.begin(), mem.end());
    const long memMedian = mem[mem.size() / 2];
    std::printf("| %s | %.1f ms (%.1f..%.1f) | x%.2f | %.1f MiB | x%.2f |\n", name,
                median, lo, hi, baseMs > 0 ? median / baseMs : 1.0, memMedian / 1024.0,
                baseKiB > 0 ? double(memMedian) / baseKiB : 1.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: %s RUNS -- PROGRAM ARGS... --vs BARE ARGS...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    // Labels for the two rows; the default compares against a bare frame.
    const char* ourLabel = std::getenv("BENCH_LABEL") ? std::getenv("BENCH_LABEL") : "tessarin";
    const char* baseLabel = std::getenv("BENCH_BASE_LABEL") ? std::getenv("BENCH_BASE_LABEL") : "bare wx frame";
    std::vector<std::string> program, bare;
    std::vector<std::string>* into = &program;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vs") == 0)
            into = &bare;
        else
            into->push_back(argv[i]);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<Sample> ours, floor;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so drifts of a shared machine hit both alike.
        floor.push_back(runOnce(display, bare));
        ours.push_back(runOnce(display, program));
    }
    auto median = [](std::vector<Sample> v, bool mem) {
        std::sort(v.begin(), v.end(), [&](auto& a, auto& b) { return mem ? a.peakKiB < b.peakKiB : a.ms < b.ms; });
        return v[v.size() / 2];
    };
    const Sample base{median(floor, false).ms, median(floor, true).peakKiB};
    report(baseLabel, floor, base.ms, base.peakKiB);
    report(ourLabel, ours, base.ms, base.peakKiB);
    XCloseDisplay(display);
    return 0;
}
