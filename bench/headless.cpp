// The main scene played headless by the autoplay from a fresh profile, with physics: game seconds run per
// wall-clock second on one core, and the peak number of live rigid bodies (sampled once a game second).
//   bench_headless --benchmark_filter=/600   (ten minutes of game time; /1800 for half an hour)
#include <benchmark/benchmark.h>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <chrono>
#include <filesystem>

#include "app/Autoplay.h"
#include "app/SceneHost.h"
#include "io/PreferenceStore.h"
#include "physics/PhysicsWorld.h"
#include "support/MainScene.h"

namespace crusher {
namespace {

int LiveBodies(Scene& scene) {
    PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
    if (!world) return 0;
    int bodies = 0;
    const auto& objects = world->bulletWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (btRigidBody::upcast(objects[i]) && !objects[i]->isStaticObject()) ++bodies;
    }
    return bodies;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    const auto gameSeconds = static_cast<double>(state.range(0));
    const auto profile = std::filesystem::temp_directory_path() / "crusher-bench-headless";
    for (auto _ : state) {
        const std::unique_ptr<SceneHost> mainScene = bench::StartMainScene(profile);
        SceneHost& host = *mainScene;
        Autoplay player;
        int peak = 0;
        const auto started = std::chrono::steady_clock::now();
        const auto frames = static_cast<long>(gameSeconds * 60.0);
        for (long frame = 0; frame < frames; ++frame) {
            player.Step(host.scene());
            host.Tick(1.0f / 60.0f);
            if (frame % 60 == 0) peak = std::max(peak, LiveBodies(host.scene()));
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["game_s_per_wall_s"] = gameSeconds / wall;
        state.counters["peak_live_bodies"] = peak;
    }
    PreferenceStore::Close();
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_HeadlessAutoplay)->Arg(600)->Arg(1800)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace crusher
