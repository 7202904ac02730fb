// Timed routines: the cost of creating and starting one, and of resuming one. BM_BareCoroutineResume is
// the floor any coroutine-based wait stands on (resume, suspend, remember the frame, nothing else),
// measured in the same run so the timed resume can be read against it.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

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
BENCHMARK(BM_RoutineResumeNextFrame)->Arg(100)->Arg(1000)->Arg(64000);

// Resume a routine that waits a number of seconds (every wait is due each frame).
void BM_RoutineResumeTimed(benchmark::State& state) {
    Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.routines().Start(EveryTick());
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumeTimed)->Arg(100)->Arg(1000)->Arg(64000);

// The frame around those resumes, with nothing to resume: what the timed figure includes besides them.
void BM_EmptyFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

// The least a scheduler can do: coroutines that park their handle in a list and are resumed from it.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};
struct Park {
    std::vector<std::coroutine_handle<>>* list;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const { list->push_back(self); }
    void await_resume() const noexcept {}
};
BareTask BareLoop(std::vector<std::coroutine_handle<>>* list) {
    while (true) co_await Park{list};
}

void BM_BareCoroutineResume(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::coroutine_handle<>> parked, running;
    parked.reserve(static_cast<std::size_t>(count));
    running.reserve(static_cast<std::size_t>(count));
    std::vector<BareTask> tasks;
    for (int i = 0; i < count; ++i) tasks.push_back(BareLoop(&parked));
    for (auto _ : state) {
        running.swap(parked);
        for (std::coroutine_handle<> h : running) h.resume();
        running.clear();
    }
    for (BareTask& task : tasks) task.handle.destroy();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareCoroutineResume)->Arg(1000)->Arg(64000);

}  // namespace
}  // namespace crusher
