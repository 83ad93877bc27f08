// Runs one program with standard input from a file and its output thrown
// away, and prints its wall-clock seconds and peak resident KiB. A child's
// peak counts what its parent held when it forked, so the parent here is
// this small program rather than the script that drives the measurement.
//
//   peak_run INPUT -- PROGRAM ARGS...
// Prints "SECONDS CPU_SECONDS PEAK_KIB EXIT_STATUS"; CPU seconds (user and
// system) tell a loaded machine's waiting apart from the program's work.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: %s INPUT -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
    const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (input < 0 || discard < 0) {
        std::perror("open");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input, STDIN_FILENO);
        dup2(discard, STDOUT_FILENO);
        dup2(discard, STDERR_FILENO);
        execv(argv[3], argv + 3);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        std::perror("run");
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%.4f %.4f %ld %d\n", seconds, cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return 0;
}
