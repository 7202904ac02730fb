// Heap allocations of the headless game in steady state. This program replaces the global operator new
// and Bullet's allocator with counting ones, plays the main scene with the autoplay from a fresh
// temporary profile, and counts over the second half of the run, once the roster has grown:
//   allocs_per_frame, bytes_per_frame   the mean over those frames
//   quiet_frames                        the share of them that allocate nothing
//   allocs_per_spawn                    allocations over objects the belt made meanwhile; a spawn builds
//                                       a scene object from its template, which allocates by nature
//   bench_allocations --benchmark_filter=/600
// With CRUSHER_ALLOC_SITES=N it also prints the N call stacks that allocate most in that window.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <vector>

#include "app/Autoplay.h"
#include "app/SceneHost.h"
#include "field/FieldStatistics.h"
#include "io/PreferenceStore.h"
#include "support/MainScene.h"

namespace {

bool counting = false;
bool tracing = false;
std::uint64_t allocations = 0;
std::uint64_t allocatedBytes = 0;

using Stack = std::array<void*, 12>;
// Filled while tracing is off for itself (the map allocates).
std::map<Stack, std::uint64_t>* sites = nullptr;

void Count(std::size_t size) {
    if (!counting) return;
    ++allocations;
    allocatedBytes += size;
    if (tracing && sites) {
        tracing = false;
        Stack stack{};
        backtrace(stack.data(), static_cast<int>(stack.size()));
        ++(*sites)[stack];
        tracing = true;
    }
}

void* Allocate(std::size_t size, std::size_t alignment) {
    Count(size);
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* BulletAllocate(std::size_t size) {
    Count(size);
    return std::malloc(size ? size : 1);
}
void BulletFree(void* memory) {
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size, 0);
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

void PrintSites(std::size_t top) {
    std::vector<std::pair<std::uint64_t, Stack>> ranked;
    for (const auto& [stack, count] : *sites) ranked.emplace_back(count, stack);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < std::min(top, ranked.size()); ++i) {
        std::fprintf(stderr, "---- %llu allocations\n", static_cast<unsigned long long>(ranked[i].first));
        Stack& stack = ranked[i].second;
        const int depth =
            static_cast<int>(std::count_if(stack.begin(), stack.end(), [](void* p) { return p; }));
        backtrace_symbols_fd(stack.data(), depth, 2);
    }
}

void BM_SteadyStateAllocations(benchmark::State& state) {
    const auto gameSeconds = static_cast<double>(state.range(0));
    const auto profile = std::filesystem::temp_directory_path() / "crusher-bench-allocations";
    const char* sitesWanted = std::getenv("CRUSHER_ALLOC_SITES");
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    for (auto _ : state) {
        const std::unique_ptr<SceneHost> mainScene = bench::StartMainScene(profile);
        SceneHost& host = *mainScene;
        Autoplay player;
        const auto frames = static_cast<long>(gameSeconds * 60.0);
        const long measuredFrom = frames / 2;
        std::map<Stack, std::uint64_t> found;
        long quiet = 0;
        int spawnedBefore = 0;
        for (long frame = 0; frame < frames; ++frame) {
            if (frame == measuredFrom) {
                spawnedBefore = FieldStatistics::Of(host.scene()).spawned;
                sites = &found;
                tracing = sitesWanted != nullptr;
                counting = true;
            }
            const std::uint64_t before = allocations;
            player.Step(host.scene());
            host.Tick(1.0f / 60.0f);
            if (counting && allocations == before) ++quiet;
        }
        counting = false;
        tracing = false;
        const double measured = static_cast<double>(frames - measuredFrom);
        const int spawned = FieldStatistics::Of(host.scene()).spawned - spawnedBefore;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / measured;
        state.counters["bytes_per_frame"] = static_cast<double>(allocatedBytes) / measured;
        state.counters["quiet_frames"] = static_cast<double>(quiet) / measured;
        state.counters["allocs_per_spawn"] = spawned > 0 ? static_cast<double>(allocations) / spawned : 0.0;
        if (sitesWanted) PrintSites(static_cast<std::size_t>(std::atoi(sitesWanted)));
        sites = nullptr;
        allocations = 0;
        allocatedBytes = 0;
    }
    PreferenceStore::Close();
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_SteadyStateAllocations)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace crusher
