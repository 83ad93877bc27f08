// Start-up from exec to the first top-level window mapped, and peak memory,
// for several programs in one interleaved run, each beside the first.
//
//   startup_bench RUNS -- BASE-LABEL PROGRAM ARGS... [--row LABEL PROGRAM ARGS...]...

#include "Launch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Clock;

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
    const pid_t pid = bench::launchQuiet(command);
    Sample sample{-1, -1};
    if (bench::waitForFirstMap(display, start + std::chrono::seconds(20)))
        sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let the first paint and idle work settle before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sample.peakKiB = peakKiB(pid);
    bench::killAndReap(pid);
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
    if (argc < 5 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: %s RUNS -- BASE-LABEL PROGRAM ARGS... [--row LABEL PROGRAM ARGS...]...\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    // The first row is the base the others are measured against.
    struct Row {
        std::string label;
        std::vector<std::string> command;
        std::vector<Sample> samples;
    };
    std::vector<Row> rows(1);
    rows.back().label = argv[3];
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--row") == 0 && i + 1 < argc) {
            rows.emplace_back();
            rows.back().label = argv[++i];
        } else {
            rows.back().command.push_back(argv[i]);
        }
    }
    for (const Row& row : rows)
        if (row.command.empty()) {
            std::fprintf(stderr, "row \"%s\" has no program\n", row.label.c_str());
            return 2;
        }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    for (int i = 0; i < runs; ++i)
        // Interleaved, so drifts of a shared machine hit every row alike.
        for (Row& row : rows)
            row.samples.push_back(runOnce(display, row.command));
    auto median = [](std::vector<Sample> v, bool mem) {
        std::sort(v.begin(), v.end(), [&](auto& a, auto& b) { return mem ? a.peakKiB < b.peakKiB : a.ms < b.ms; });
        return v[v.size() / 2];
    };
    const Sample base{median(rows.front().samples, false).ms, median(rows.front().samples, true).peakKiB};
    for (const Row& row : rows)
        report(row.label.c_str(), row.samples, base.ms, base.peakKiB);
    XCloseDisplay(display);
    return 0;
}
