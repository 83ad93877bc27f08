/*
 * Runs a program as a child process with its three standard streams on files or /dev/null, then
 * hands back its exit status and what it wrote. runProgram prepares the files, forks, lets the
 * caller's hook drive the child, polls until it ends or the deadline passes, and only then reads
 * the output through readText. shell is the plainer path: it waits without a time limit and
 * captures nothing.
 */
#include "ProcessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult runProgram(const std::vector<std::string>& args, const RunOptions& options)
{
    // Output goes to files: a GUI program must never block on a full pipe.
    char outPath[] = "/tmp/tessarin-e2e-out-XXXXXX";
    char errPath[] = "/tmp/tessarin-e2e-err-XXXXXX";
    const int outFd = mkstemp(outPath);
    const int errFd = mkstemp(errPath);
    // Input from a file too: the child reads it at its own pace, nothing to pump.
    char inPath[] = "/tmp/tessarin-e2e-in-XXXXXX";
    int inFd = -1;
    if (options.input) {
        inFd = mkstemp(inPath);
        const std::string& text = *options.input;
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t wrote = write(inFd, text.data() + done, text.size() - done);
            if (wrote <= 0)
                break;
            done += static_cast<std::size_t>(wrote);
        }
        // The child shares this file offset through dup2; left at the end after the writes, it
        // would give the child end of file at once.
        lseek(inFd, 0, SEEK_SET);
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        dup2(inFd >= 0 ? inFd : open("/dev/null", O_RDONLY), 0);
        for (const auto& [name, value] : options.env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Runs in the child only, so the caller's directory stays as it was; 126 marks this
        // failure, 127 a failed execv.
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    RunResult result;
    // Runs in the parent before the first poll, and its time counts towards the timeout because
    // start was taken before the fork.
    if (options.whileRunning)
        options.whileRunning(pid);

    const auto deadline = start + options.timeout;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait ends soon and reaps the child;
            // exitStatus then becomes 128 + 9 = 137.
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(outFd);
    close(errFd);
    if (inFd >= 0) {
        close(inFd);
        unlink(inPath);
    }
    result.out = readText(outPath);
    result.err = readText(errPath);
    unlink(outPath);
    unlink(errPath);
    return result;
}

int shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace e2e
