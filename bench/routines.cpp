// Timed routines: the cost of creating and starting one, and of resuming one.
#include <benchmark/benchmark.h>

#include "core/Scene.h"

namespace crusher {
namespace {

TimedRoutine OneFrame() {
    co_await NextFrame{};
}

TimedRoutine EveryFrame() {
    while (true) co_await NextFrame{};
}

TimedRoutine EveryTick() {
    while (true) co_await WaitForSeconds{0.001f};
}

// Create, start and run to the first wait; the routines are drained outside the timing.
void BM_RoutineCreate(benchmark::State& state) {
    Scene scene;
    auto& scheduler = scene.routines();
    constexpr int kBatch = 4096;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(scheduler.Start(OneFrame()));
        state.PauseTiming();
        scene.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RoutineCreate);

// Resume a routine that waits for the next frame.
void BM_RoutineResumeNextFrame(benchmark::State& state) {
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.routines().Start(EveryFrame());
    for (auto _ : state) scene.routines().RunRoutinePhase();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumeNextFrame)->Arg(1000)->Arg(64000);

// Resume a routine that waits a number of seconds (every wait is due each frame).
void BM_RoutineResumeTimed(benchmark::State& state) {
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.routines().Start(EveryTick());
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumeTimed)->Arg(1000)->Arg(64000);

}  // namespace
}  // namespace crusher
