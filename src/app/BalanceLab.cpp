/*
 * Plays each seed against each content folder in a separate worker process and gathers what the
 * workers leave on disk. RunBalance lays out one scratch folder per run, builds its command line
 * with BalanceWorkerArguments and hands the jobs to RunWorkers, whose progress callback judges how
 * far the runs have come from their growing timeline files. Afterwards it reads each run's files
 * back and sorts the run into result.runs or result.failures. The planned, jobs, counters and
 * outcomes lists share one index, so they must stay in the same order.
 */
#include "app/BalanceLab.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/HeadlessRunner.h"
#include "app/ScratchFolder.h"
#include "app/WorkerPool.h"

namespace crusher {

namespace {
// A file that cannot be opened yields an empty string, which Json::parse later rejects, so a
// missing summary ends up among the failures.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows a growing file and counts its lines, reading each byte once.
struct LineCounter {
    // Bytes already counted. The next Update resumes here, so a half-written last line is counted
    // once its newline arrives.
    std::streamoff offset = 0;
    std::size_t lines = 0;
    std::size_t Update(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in.seekg(offset)) return lines;
        char buffer[8192];
        // The final short block makes read fail but still sets gcount: 10000 bytes arrive as 8192
        // and then 1808, and the next pass gets 0 and stops.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            lines += static_cast<std::size_t>(std::count(buffer, buffer + in.gcount(), '\n'));
            offset += in.gcount();
        }
        return lines;
    }
};

// Trailing line ends go first, or the text after the last newline would be empty: "a\nb\n" gives
// "b".
std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    const std::size_t start = trimmed.rfind('\n');
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// Seventeen significant digits let the exact double be read back from the text, while whole values
// stay short: 3600 gives "3600".
std::string NumberText(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

void DrawProgress(std::ostream& err, double fraction, std::size_t done, std::size_t total, double seconds) {
    constexpr int kWidth = 30;
    // The fraction is clamped so that neither repeat count below can go negative: 0.5 gives 15
    // marks and 15 spaces.
    const int filled = static_cast<int>(std::round(std::clamp(fraction, 0.0, 1.0) * kWidth));
    err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] "
        << static_cast<int>(std::round(fraction * 100.0)) << "%  " << done << "/" << total << " runs  "
        << static_cast<int>(seconds) << " s" << std::flush;
}
}  // namespace

std::vector<std::string> BalanceWorkerArguments(const BalanceOptions& options,
                                                const std::filesystem::path& content, std::uint32_t seed,
                                                const std::filesystem::path& profile,
                                                const std::filesystem::path& timeline) {
    return {options.executable.string(),
            "--headless",
            "--json",
            "--autoplay",
            "--seed",
            std::to_string(seed),
            "--seconds",
            NumberText(options.seconds),
            "--fps",
            std::to_string(options.fps),
            "--resources",
            content.string(),
            "--profile",
            profile.string(),
            "--timeline",
            timeline.string()};
}

BalanceResult RunBalance(const BalanceOptions& options, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    ScratchFolder scratch("crusher-balance");
    struct Planned {
        std::size_t content;
        std::uint32_t seed;
        std::filesystem::path folder;
    };
    std::vector<Planned> planned;
    std::vector<WorkerJob> jobs;
    // Seed by seed, alternating the contents, so a comparison fills in evenly as it runs.
    for (int seed = 1; seed <= options.seeds; ++seed) {
        for (std::size_t c = 0; c < options.contents.size(); ++c) {
            const std::filesystem::path folder =
                scratch.path() / ("run-" + std::to_string(c) + "-" + std::to_string(seed));
            std::filesystem::create_directories(folder / "profile");
            planned.push_back({c, static_cast<std::uint32_t>(seed), folder});
            jobs.push_back(
                {BalanceWorkerArguments(options, options.contents[c], static_cast<std::uint32_t>(seed),
                                        folder / "profile", folder / "timeline.jsonl"),
                 folder / "summary.json", folder / "stderr.txt"});
        }
    }

    BalanceResult result;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one. There
    // is no use for more workers than jobs, so 3 jobs on 8 cores use 3.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    result.workers = std::min(options.jobs > 0 ? options.jobs : cores, static_cast<int>(jobs.size()));
    // Expected timeline lines per run, at least 1 because it becomes a divisor in the progress
    // fraction.
    const std::size_t samplesPerRun =
        std::max<std::size_t>(1, static_cast<std::size_t>(options.seconds / kTimelineSeconds));
    std::vector<LineCounter> counters(planned.size());
    auto progress = [&] {
        if (!options.progressBar) return;
        std::size_t samples = 0, finished = 0;
        for (std::size_t i = 0; i < planned.size(); ++i) {
            const Planned& run = planned[i];
            // Capping each run at its expected share keeps one with extra lines from hiding the
            // lag of the others, and keeps the fraction at or below 1.
            samples += std::min(counters[i].Update(run.folder / "timeline.jsonl"), samplesPerRun);
            std::error_code missing;
            // For a missing file file_size returns a huge value along with the error code, so the
            // size test alone would count it as finished.
            if (std::filesystem::file_size(run.folder / "summary.json", missing) > 0 && !missing) ++finished;
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        DrawProgress(err, static_cast<double>(samples) / static_cast<double>(samplesPerRun * planned.size()),
                     finished, planned.size(), elapsed);
    };
    const std::vector<WorkerOutcome> outcomes = RunWorkers(jobs, result.workers, progress);
    if (options.progressBar) err << '\n';

    for (std::size_t i = 0; i < planned.size(); ++i) {
        const Planned& run = planned[i];
        const WorkerOutcome& outcome = outcomes[i];
        const std::string name = options.contents[run.content].string() + " seed " + std::to_string(run.seed);
        // Taken before the failure checks, so failed runs count towards the slowest time too.
        result.slowestRunSeconds = std::max(result.slowestRunSeconds, outcome.wallSeconds);
        if (!outcome.startError.empty()) {
            result.failures.push_back(name + ": cannot start " + options.executable.string() + ": " +
                                      outcome.startError);
            continue;
        }
        if (outcome.status != 0) {
            result.failures.push_back(name + ": exit status " + std::to_string(outcome.status) + ": " +
                                      LastLine(ReadFile(run.folder / "stderr.txt")));
            continue;
        }
        BalanceRun balanceRun;
        balanceRun.content = options.contents[run.content].string();
        balanceRun.seed = run.seed;
        balanceRun.wallSeconds = outcome.wallSeconds;
        try {
            // A parse error in the summary or in a timeline line drops the whole run, since it
            // joins result.runs only after both were read.
            balanceRun.summary = Json::parse(ReadFile(run.folder / "summary.json"));
            std::ifstream timeline(run.folder / "timeline.jsonl");
            for (std::string line; std::getline(timeline, line);) {
                if (!line.empty()) balanceRun.timeline.push_back(Json::parse(line));
            }
        } catch (const Json::exception& e) {
            result.failures.push_back(name + ": its summary is not JSON (" + e.what() + ")");
            continue;
        }
        result.runs.push_back(std::move(balanceRun));
    }
    // Content by content, then by seed, as the CSV files list them.
    std::stable_sort(result.runs.begin(), result.runs.end(), [&](const BalanceRun& a, const BalanceRun& b) {
        // Only the first folder is told apart from the rest, so this order relies on at most two
        // contents: A1 B1 A2 B2 becomes A1 A2 B1 B2.
        return a.content != b.content ? a.content == options.contents.front().string() : a.seed < b.seed;
    });
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace crusher
