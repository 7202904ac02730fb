/*
 * Runs jobs as child processes, a limited number at a time, from a single polling loop on the
 * caller's thread. Each pass handles a stop request, fills free slots, collects finished children
 * and sleeps briefly. The signal handler only sets a flag; the loop does the actual stopping.
 * Outcomes are stored by job index, so their order matches the jobs whatever order the children
 * finish in.
 */
#include "app/WorkerPool.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace crusher {

namespace {
using Clock = std::chrono::steady_clock;

// A handler may interrupt any instruction, so it writes only this one flag of a type made for that
// purpose.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

// Catches SIGINT and SIGTERM while workers run, and puts the previous handlers back afterwards.
class StopSignals {
  public:
    StopSignals() {
        // Cleared before the handlers go in, so an earlier run's stop is forgotten but a signal
        // arriving just after installation is not lost.
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

struct Running {
    std::size_t job = 0;
    pid_t pid = 0;
    Clock::time_point started;
};

// Starts one job; returns 0 and sets `pid`, or the errno of the failure.
int Start(const WorkerJob& job, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, job.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, job.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers borrow from the job's strings, which must stay unchanged until the spawn
    // returns. The cast only satisfies the C signature.
    for (const std::string& argument : job.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The first argument is used as the program's path, with no PATH search. Errors come back as
    // the return value, not through errno.
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}
}  // namespace

std::vector<WorkerOutcome> RunWorkers(const std::vector<WorkerJob>& jobs, int parallel,
                                      const std::function<void()>& progress) {
    StopSignals signals;
    std::vector<WorkerOutcome> outcomes(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    const std::size_t limit = static_cast<std::size_t>(parallel < 1 ? 1 : parallel);
    auto lastProgress = Clock::now();
    while (next < jobs.size() || !running.empty()) {
        // While the flag is set, this repeats on every pass, so workers still running get SIGTERM
        // again. Moving `next` to the end leaves unstarted jobs with their default outcomes.
        // Collected workers have left `running`, so a reused process id is not signalled.
        if (stopRequested) {
            // Ours alone, by id; a terminal's Ctrl-C has usually reached them already.
            for (const Running& worker : running) kill(worker.pid, SIGTERM);
            next = jobs.size();
        }
        while (next < jobs.size() && running.size() < limit) {
            pid_t pid = 0;
            // A failed start is recorded and takes no slot, so the loop goes straight on to the
            // next job.
            if (const int error = Start(jobs[next], pid); error != 0) {
                outcomes[next].startError = std::strerror(error);
            } else {
                running.push_back({next, pid, Clock::now()});
            }
            ++next;
        }
        // Only our own children are waited for, by id.
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // WNOHANG returns 0 for a child still running, so one slow worker does not hold up
            // collecting the others.
            const pid_t done = waitpid(it->pid, &status, WNOHANG);
            if (done == 0) {
                ++it;
                continue;
            }
            WorkerOutcome& outcome = outcomes[it->job];
            // Measured when the exit is noticed, so it can include the wait for the next pass.
            outcome.wallSeconds = std::chrono::duration<double>(Clock::now() - it->started).count();
            if (done < 0) {
                outcome.status = -1;
                outcome.startError = std::strerror(errno);
            } else if (WIFEXITED(status)) {
                outcome.status = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                // Follows the shell's convention: a worker ended by SIGTERM (15) gets status 143.
                outcome.status = 128 + WTERMSIG(status);
            }
            it = running.erase(it);
        }
        // Leaving here spares the caller a last sleep once everything is collected.
        if (running.empty() && next >= jobs.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The callback runs on this thread, so a slow one delays both new starts and collection.
        if (progress && Clock::now() - lastProgress > std::chrono::milliseconds(200)) {
            lastProgress = Clock::now();
            progress();
        }
    }
    // One last call lets the caller show the final state, even if the run was too short for a
    // timed one.
    if (progress) progress();
    return outcomes;
}

// The flag outlives the run, so this can be asked after RunWorkers returns; the next run clears
// it.
bool interrupted() {
    return stopRequested != 0;
}

}  // namespace crusher
