// The balance lab's spread over cores: N seeds against one seed of the same length, measured in the
// same run. The lab should take about as long as its slowest seed, so the ratio should stay near 1 while
// N is at most the number of cores (other work on the machine raises it).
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
    }
}
BENCHMARK(BM_BalanceLab)->Arg(120)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace crusher
