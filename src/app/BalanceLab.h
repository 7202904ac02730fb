#pragma once
// The balance lab: plays many seeds of the game with the autoplay player, each in its own worker process
// (the program itself, run as --headless --json with a fresh temporary profile), as many at once as the
// machine has cores. Process-wide state (the random generator, the profile, the resources) therefore
// stays per run, and a run is exactly the --headless run of its seed.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/BalanceRuns.h"

namespace crusher {

struct BalanceOptions {
    int seeds = 32;  // seeds 1..seeds
    double seconds = 3600.0;
    int fps = 60;                                 // frames per game second, as --headless takes it
    std::vector<std::filesystem::path> contents;  // resources folders; a second one is compared
    int jobs = 0;                                 // workers at once; 0: one per core
    std::filesystem::path executable;             // the crusher program
    bool progressBar = false;                     // redraw a progress line on standard error
};

struct BalanceResult {
    std::vector<BalanceRun> runs;       // content by content, seed by seed; failed runs left out
    std::vector<std::string> failures;  // "content seed 7: what went wrong"
    double wallSeconds = 0.0;
    double slowestRunSeconds = 0.0;
    int workers = 0;
};

BalanceResult RunBalance(const BalanceOptions& options, std::ostream& err);

// The arguments of the worker that plays `seed` of `content`.
std::vector<std::string> BalanceWorkerArguments(const BalanceOptions& options,
                                                const std::filesystem::path& content, std::uint32_t seed,
                                                const std::filesystem::path& profile,
                                                const std::filesystem::path& timeline);

}  // namespace crusher
