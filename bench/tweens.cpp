// The tween pool under load: 64,000 running float tweens advanced for one frame, the same with
// transform moves, and the churn of creating and ending tweens. Heap allocations are counted with a
// replaced global operator new and reported per tween, after the pool has warmed up.
//
// The baseline is the bare arithmetic of the same work (ease, lerp, store) in a plain loop: the floor
// that any tween library pays.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "core/Scene.h"
#include "tween/Tween.h"

namespace {
std::size_t allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    ++allocations;
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size ? size : 1)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace crusher {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Report(benchmark::State& state, std::int64_t tweensPerIteration, std::size_t allocationsBefore) {
    const auto made = static_cast<double>(allocations - allocationsBefore);  // before the counters allocate
    const double tweens = static_cast<double>(tweensPerIteration) * static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(tweensPerIteration);
    // Seconds per tween (shown with an SI prefix: "5n" is 5 ns).
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(tweensPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tween"] = made / tweens;
}

// The floor: ease, lerp and store for every value, nothing else.
void BM_BaselineBareLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> elapsed(count, 0.0f), values(count, 0.0f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            elapsed[i] += kFrame;
            const float t = std::min(elapsed[i] / 1e6f, 1.0f);
            const float eased = EaseValue(Ease::OutQuad, t);
            values[i] = 0.0f * (1.0f - eased) + 1.0f * eased;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    Report(state, state.range(0), allocations);
}
BENCHMARK(BM_BaselineBareLoop)->Arg(64000)->Unit(benchmark::kMicrosecond);

// 64,000 float tweens running at once, each handing its value to a callback; one frame per iteration.
void BM_AdvanceFloatTweens(benchmark::State& state) {
    Scene scene;
    TweenEngine& engine = scene.tweens();
    const auto count = static_cast<std::size_t>(state.range(0));
    engine.Reserve(count);
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        Tween::Float(0.0f, 1.0f, 1e6f, [out = &values[i]](float v) { *out = v; });
    }
    engine.Advance(TweenUpdate::Frame, kFrame, kFrame);  // warm-up: every tween starts
    const std::size_t before = allocations;
    for (auto _ : state) {
        engine.Advance(TweenUpdate::Frame, kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, state.range(0), before);
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(1000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// The same with position tweens of scene objects: the write goes through Transform.
void BM_AdvanceMoveTweens(benchmark::State& state) {
    Scene scene;
    TweenEngine& engine = scene.tweens();
    const auto count = static_cast<std::size_t>(state.range(0));
    engine.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Transform& transform = scene.CreateObject("mover").transform();
        Tween::Move(transform, Vector3(1.0f, 2.0f, 3.0f), 1e6f);
    }
    engine.Advance(TweenUpdate::Frame, kFrame, kFrame);
    const std::size_t before = allocations;
    for (auto _ : state) engine.Advance(TweenUpdate::Frame, kFrame, kFrame);
    Report(state, state.range(0), before);
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Creating 64,000 tweens with a completion callback, and running them to their end in one frame.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    Scene scene;
    TweenEngine& engine = scene.tweens();
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    int finished = 0;
    auto burst = [&] {
        for (int i = 0; i < count; ++i) {
            Tween::Float(0.0f, 1.0f, 0.01f,
                         [out = &values[static_cast<std::size_t>(i)]](float v) { *out = v; })
                .SetDelay(0.0f)
                .OnComplete([&finished] { ++finished; });
        }
        engine.Advance(TweenUpdate::Frame, kFrame, kFrame);
    };
    burst();  // warm-up: the pool grows to its peak once
    const std::size_t before = allocations;
    for (auto _ : state) burst();
    Report(state, state.range(0), before);
    if (finished != count * static_cast<int>(state.iterations() + 1))
        state.SkipWithError("tweens did not finish");
}
BENCHMARK(BM_CreateAndFinishTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crusher
