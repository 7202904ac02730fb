// What AsyncCapture adds to a frame's CPU time on the main thread (the goal: at most 1 ms). One
// iteration is one second of frames at 60 per second, so it holds one capture: the request, the
// read-back's completion a frame later and the hand-over of a 1080 × 1920 picture to the writer. The
// writer's encoding and file writing run on its own thread, which this thread's CPU time leaves out;
// it is allowed to finish between iterations, outside the timing, so no capture is skipped.
//
// The baseline is the same scene of a hundred busy behaviours without the recorder.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameTypes.h"
#include "core/Application.h"
#include "core/Scene.h"
#include "presentation/AsyncCapture.h"
#include "render/RenderBackend.h"

namespace {

using namespace crusher;

constexpr int kFramesPerIteration = 60;

// Completes each read-back at the next frame's drawing, with the same screen-sized picture.
class ReadBackLater final : public RenderBackend {
  public:
    ReadBackLater() : picture_(std::make_shared<Texture>(1080, 1920)) {}
    void Render(Scene&) override {
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& done : due) done(picture_);
    }
    void RequestScreenCapture(std::function<void(TextureRef)> done) override {
        pending_.push_back(std::move(done));
    }

  private:
    TextureRef picture_;
    std::vector<std::function<void(TextureRef)>> pending_;
};

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Spinner : public Behaviour {
  public:
    void Update() override { transform().localEulerAngles({0.0f, Time::time() * 30.0f, 0.0f}); }
};

void Frames(benchmark::State& state, bool capture) {
    RegisterGameTypes();
    const auto profile = std::filesystem::temp_directory_path() / "crusher_bench_capture";
    std::filesystem::remove_all(profile);
    Application::persistentDataPath(profile);
    RenderBackend::Install(std::make_shared<ReadBackLater>());
    {
        Scene scene("Bench");
        for (int i = 0; i < 100; ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
        AsyncCapture* recorder =
            capture ? &scene.CreateObject("Recorder").AddComponent<AsyncCapture>() : nullptr;
        for (int i = 0; i < kFramesPerIteration; ++i) scene.Tick(1.0f / 60.0f);
        int written = 0;
        double worst = 0.0;
        for (auto _ : state) {
            for (int i = 0; i < kFramesPerIteration; ++i) {
                const double before = ThreadSeconds();
                scene.Tick(1.0f / 60.0f);
                worst = std::max(worst, ThreadSeconds() - before);
            }
            state.PauseTiming();
            if (recorder) {
                recorder->WaitForWrites();
                written = recorder->iterator;
            }
            state.ResumeTiming();
        }
        // CPU per iteration ÷ 60 is the mean frame; the worst frame is the one that took a picture.
        state.counters["worst_frame_ms"] = worst * 1e3;
        state.counters["files"] = written;
    }
    RenderBackend::Install(nullptr);
    std::filesystem::remove_all(profile);
}

void BM_FramesWithoutCapture(benchmark::State& state) {
    Frames(state, false);
}
void BM_FramesWithCapture(benchmark::State& state) {
    Frames(state, true);
}

}  // namespace

BENCHMARK(BM_FramesWithoutCapture)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FramesWithCapture)->Unit(benchmark::kMillisecond)->Iterations(20);
