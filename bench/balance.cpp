// The balance lab's spread over cores: one seed per core against one seed alone, measured in the same
// run, and against the slowest of its own runs. The lab should take about as long as its slowest seed:
// allVsSlowestRun near 1, and allVsOne near 1 on an otherwise idle machine.
//   bench_balance --benchmark_filter=/600   (seeds of ten game minutes)
#include <benchmark/benchmark.h>

#include <sstream>
#include <thread>

#include "app/BalanceLab.h"

namespace crusher {
namespace {

BalanceResult Run(int seeds, double seconds) {
    BalanceOptions options;
    options.seeds = seeds;
    options.seconds = seconds;
    options.contents = {CRUSHER_SOURCE_RESOURCES};
    options.executable = CRUSHER_EXE;
    std::ostringstream ignored;
    return RunBalance(options, ignored);
}

void BM_BalanceLab(benchmark::State& state) {
    const auto seconds = static_cast<double>(state.range(0));
    const int seeds = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        const BalanceResult one = Run(1, seconds);
        const BalanceResult all = Run(seeds, seconds);
        if (!one.failures.empty() || !all.failures.empty()) {
            state.SkipWithError("a run failed");
            return;
        }
        state.counters["seeds"] = seeds;
        state.counters["oneSeedSeconds"] = one.wallSeconds;
        state.counters["allSeedsSeconds"] = all.wallSeconds;
        state.counters["slowestRunSeconds"] = all.slowestRunSeconds;
        state.counters["allVsOne"] = all.wallSeconds / one.wallSeconds;
        // Near 1 when the runs truly ran side by side; a loaded machine slows each run, not this ratio.
        state.counters["allVsSlowestRun"] = all.wallSeconds / all.slowestRunSeconds;
    }
}
BENCHMARK(BM_BalanceLab)->Arg(120)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace crusher
