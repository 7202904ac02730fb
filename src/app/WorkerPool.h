#pragma once
// Runs programs side by side, at most so many at once: each with its own argument vector (no shell),
// standard output and error into files, standard input from /dev/null.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace crusher {

struct WorkerJob {
    std::vector<std::string> arguments;  // [0] is the program
    std::filesystem::path output;        // standard output
    std::filesystem::path errors;        // standard error
};

struct WorkerOutcome {
    int status = -1;  // exit status; -1 when it could not start, 128 + signal when killed
    std::string startError;
    double wallSeconds = 0.0;
};

// Runs every job, `parallel` at a time, in order; calls `progress` about every 200 ms while any runs.
// An interrupt (Ctrl-C) or a termination request ends the workers still running, starts no more, and
// returns; interrupted() then tells so, and the caller cleans up instead of dying halfway.
std::vector<WorkerOutcome> RunWorkers(const std::vector<WorkerJob>& jobs, int parallel,
                                      const std::function<void()>& progress = {});
bool interrupted();

}  // namespace crusher
