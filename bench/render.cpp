// The main scene drawn with the GL back end after a stretch of autoplay (30 game minutes, as a player
// who has grown the field): the CPU time of one frame on the main thread (update, physics and render
// submission) and the draw calls per frame. Mesa's software rasteriser does part of the GPU's work on
// the calling thread; that part is measured inside the GL calls and reported apart.
// Writes the last picture to /tmp/crusher-main-<seconds>.png to look at.
//   bench_render --benchmark_filter=/1800      (the figure; /10 for a quick look at the start)
// Needs a display: starts Xvfb itself when DISPLAY is unset.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/SceneHost.h"
#include "deform/DeformSystem.h"
#include "io/Files.h"
#include "io/PreferenceStore.h"
#include "render/RenderBackend.h"
#include "render/Screen.h"
#include "render/gl/GlRenderBackend.h"
#include "support/GlTestContext.h"
#include "support/MainScene.h"

namespace crusher {
namespace {

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_MainSceneFrame(benchmark::State& state) {
    const auto gameSeconds = static_cast<long>(state.range(0));
    std::string problem;
    if (!test::GlTestContext::Get(&problem)) {
        state.SkipWithError(("no GL context: " + problem).c_str());
        return;
    }
    const auto profile = std::filesystem::temp_directory_path() / "crusher-bench-render";
    Screen::SetResolution(540, 960);

    // The stretch of play runs headless, as fast as it can; the drawing starts at its end.
    const std::unique_ptr<SceneHost> mainScene = bench::StartMainScene(profile);
    SceneHost& host = *mainScene;
    Autoplay player;
    for (long frame = 0; frame < gameSeconds * 60; ++frame) {
        player.Step(host.scene());
        host.Tick(1.0f / 60.0f);
    }
    DeformSystem::computing(true);
    // The same frames without drawing, for the share the drawing adds.
    double headless = 0.0;
    for (int frame = 0; frame < 300; ++frame) {
        player.Step(host.scene());
        const double before = ThreadMilliseconds();
        host.Tick(1.0f / 60.0f);
        headless += ThreadMilliseconds() - before;
    }
    state.counters["frame_cpu_headless_ms"] = headless / 300.0;
    auto backend = std::make_shared<gl::GlRenderBackend>();
    RenderBackend::Install(backend);
    for (int frame = 0; frame < 30; ++frame) {
        player.Step(host.scene());
        host.Tick(1.0f / 60.0f);
    }

    double cpu = 0.0, submit = 0.0, driver = 0.0, draws = 0.0, visible = 0.0;
    long frames = 0;
    for (auto _ : state) {
        player.Step(host.scene());
        const double before = ThreadMilliseconds();
        host.Tick(1.0f / 60.0f);
        cpu += ThreadMilliseconds() - before;
        const RenderStats stats = backend->lastFrameStats();
        submit += stats.submitMilliseconds;
        driver += stats.gpuWorkMilliseconds;
        draws += stats.drawCalls;
        visible += stats.visibleRenderers;
        ++frames;
    }
    state.counters["frame_cpu_ms"] = cpu / static_cast<double>(frames);
    state.counters["render_submit_ms"] = submit / static_cast<double>(frames);
    // A software rasteriser does part of the GPU's work (vertex shading, clears, copies) on this thread,
    // inside the draw, clear and copy calls: counted apart, and left out of the frame's own CPU time.
    state.counters["gpu_work_on_cpu_ms"] = driver / static_cast<double>(frames);
    state.counters["frame_cpu_without_gpu_work_ms"] = (cpu - driver) / static_cast<double>(frames);
    state.counters["draw_calls"] = draws / static_cast<double>(frames);
    state.counters["visible_renderers"] = visible / static_cast<double>(frames);

    TextureRef picture;
    backend->RequestScreenCapture([&](TextureRef captured) { picture = std::move(captured); });
    host.Tick(1.0f / 60.0f);
    backend->FinishCaptures();
    if (picture) {
        const auto png = picture->EncodeToPNG();
        Files::WriteAllBytes("/tmp/crusher-main-" + std::to_string(gameSeconds) + ".png", png);
    }
    RenderBackend::Install(nullptr);
    backend.reset();
    PreferenceStore::Close();
    std::filesystem::remove_all(profile);
    Screen::Reset();
}
BENCHMARK(BM_MainSceneFrame)->Arg(10)->Arg(1800)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crusher
