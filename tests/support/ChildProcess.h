#pragma once
// A program a test runs beside itself (a server, a browser), in a process group of its own so that
// everything it starts goes with it: Kill() (and the destructor, also when a test fails half-way) sends
// SIGKILL to the whole group and reaps the child. The child also dies when the test process does.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace crusher::test {

class DevToolsPipe;

class ChildProcess {
  public:
    struct Launch {
        std::vector<std::string> argv;                         // argv[0] is looked up on PATH
        std::vector<std::pair<std::string, std::string>> env;  // added to (or replacing in) this one's
        bool readStdout = false;                               // else standard output is discarded
        std::filesystem::path stderrFile;                      // empty: standard error is discarded
        // Chromium's DevTools pipes: the child reads commands on descriptor 3 and answers on 4.
        bool devToolsPipes = false;
    };

    // Starts the program; when it cannot start, running() is false and `problem` says why.
    ChildProcess(const Launch& launch, std::string& problem);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False once the child has exited (or was never started).
    bool running();
    // The next line of standard output, without its newline; nullopt at its end or after `patience`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience);
    // SIGKILL to the child's group, then waits for the child. Safe to call again.
    void Kill();
    // The test's ends of the DevTools pipes (once; null without them).
    std::unique_ptr<DevToolsPipe> TakeDevTools();

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
    int devToolsIn_ = -1, devToolsOut_ = -1;  // the child reads the first, writes the second
    std::string pending_;
};

}  // namespace crusher::test
