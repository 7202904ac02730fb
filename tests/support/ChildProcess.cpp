/*
 * Starts a program with fork and exec, reads its output line by line, and ends it together with
 * its process group. The constructor prepares the strings and pipes, forks, and waits on a small
 * pipe to learn whether exec succeeded. After that, pid_ above zero means a child that has not
 * been reaped, and a descriptor of -1 means closed or handed over. running and Kill both reap the
 * child and reset pid_, so later calls do not signal a process number that may have been reused.
 */
#include "support/ChildProcess.h"

#include "support/DevToolsPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace crusher::test {

ChildProcess::ChildProcess(const Launch& launch, std::string& problem) {
    if (launch.argv.empty()) {
        problem = "no program given";
        return;
    }
    // Everything the child needs is made before fork: only async-signal-safe calls happen after it.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The equals sign is part of the match, so replacing HOME leaves an entry such as HOMEPAGE
        // alone.
        for (const auto& [name, value] : launch.env) replaced |= entry.starts_with(name + "=");
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& [name, value] : launch.env) environment.push_back(name + "=" + value);
    // These hold pointers into the strings of environment and args, so neither vector may change
    // between here and exec.
    std::vector<char*> envp, argv;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = launch.argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string errPath = launch.stderrFile.empty() ? "/dev/null" : launch.stderrFile.string();

    // -1 marks an end that was not opened, which lets the clean-up after a failed fork skip it.
    std::array<int, 2> out{-1, -1};
    if (launch.readStdout && pipe2(out.data(), O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    std::array<int, 2> commands{-1, -1}, answers{-1, -1};
    if (launch.devToolsPipes &&
        (pipe2(commands.data(), O_CLOEXEC) != 0 || pipe2(answers.data(), O_CLOEXEC) != 0)) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    // The child reports a failed exec through this pipe; it closes unused on success.
    std::array<int, 2> failed{-1, -1};
    if (pipe2(failed.data(), O_CLOEXEC) != 0) {
        problem = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    // Taken before the fork, so the child can compare it with its parent.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        problem = std::string("cannot fork: ") + std::strerror(errno);
        for (int fd :
             {out[0], out[1], failed[0], failed[1], commands[0], commands[1], answers[0], answers[1]})
            if (fd >= 0) close(fd);
        return;
    }
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come. The child then
        // has a different parent and leaves by itself.
        if (getppid() != parent) _exit(127);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        // A dup2 copy does not inherit close-on-exec, so descriptors 0 to 2 survive the exec while
        // the pipe ends they came from close.
        dup2(launch.readStdout ? out[1] : null, 1);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(err >= 0 ? err : null, 2);
        // Moved out of the way first: any of these may already be 3 or 4.
        const int report = fcntl(failed[1], F_DUPFD_CLOEXEC, 10);
        if (launch.devToolsPipes) {
            const int in = fcntl(commands[0], F_DUPFD, 10);
            const int outOfChild = fcntl(answers[1], F_DUPFD, 10);
            dup2(in, 3);
            dup2(outOfChild, 4);
        }
        execvpe(argv[0], argv.data(), envp.data());
        // execvpe returns only on failure. errno is saved at once because write may change it, and
        // _exit skips the exit handlers and buffers copied from the parent.
        const int code = errno;
        [[maybe_unused]] const auto written = write(report, &code, sizeof code);
        _exit(127);
    }
    // Both sides set the group, so a Kill() right after the fork reaches it.
    setpgid(pid, pid);
    pid_ = pid;
    // The parent's copy of the write end must close before the read below. Otherwise a successful
    // exec would not end the pipe and the read would wait forever.
    close(failed[1]);
    if (launch.devToolsPipes) {
        close(commands[0]);
        close(answers[1]);
        devToolsIn_ = commands[1];
        devToolsOut_ = answers[0];
    }
    int code = 0;
    // Blocks until exec succeeds or fails: end of file means the program runs, a whole int is the
    // child's errno.
    if (read(failed[0], &code, sizeof code) == static_cast<ssize_t>(sizeof code)) {
        problem = "cannot run " + launch.argv.front() + ": " + std::strerror(code);
        Kill();
    }
    close(failed[0]);
    if (launch.readStdout) {
        // With the parent's write end closed, ReadLine can see end of file once no process holds
        // the pipe open for writing.
        close(out[1]);
        stdout_ = out[0];
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    for (int fd : {devToolsIn_, devToolsOut_})
        if (fd >= 0) close(fd);
}

std::unique_ptr<DevToolsPipe> ChildProcess::TakeDevTools() {
    if (devToolsIn_ < 0) return nullptr;
    // The exchange leaves -1 behind, so the destructor does not close descriptors that now belong
    // to the DevToolsPipe.
    auto pipe =
        std::make_unique<DevToolsPipe>(std::exchange(devToolsIn_, -1), std::exchange(devToolsOut_, -1));
    return pipe;
}

bool ChildProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // The child is gone; whatever it left behind in its group goes too.
        kill(-pid_, SIGKILL);
        pid_ = -1;
    }
    return pid_ > 0;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (stdout_ >= 0) {
        // Buffered text comes before the deadline check, so a complete line already read is
        // returned even with no patience left.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd wait{stdout_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the deadline check decides
        // whether to stop.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 4096> buffer{};
        const ssize_t n = read(stdout_, buffer.data(), buffer.size());
        if (n <= 0) {
            close(stdout_);
            stdout_ = -1;
            break;
        }
        pending_.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

void ChildProcess::Kill() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so this waits for the child to end; a signal that interrupts
        // the wait just repeats it.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (stdout_ >= 0) {
        close(stdout_);
        stdout_ = -1;
    }
}

}  // namespace crusher::test
