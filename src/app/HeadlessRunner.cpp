/*
 * Simulates a scene in fixed steps without drawing and reports its final state. RunHeadless loads
 * the scene, lets the autoplay hooks act before each tick, writes a timeline sample at regular
 * game times and prints the last summary to one stream and the speed to the other. SessionSummary
 * builds both samples and final report, so they have the same members.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>

#include "app/SceneHost.h"
#include "core/LoadError.h"
#include "core/Scene.h"
#include "deform/DeformSystem.h"
#include "io/Log.h"

namespace crusher {

HeadlessHooks& HeadlessHooks::Instance() {
    static HeadlessHooks hooks;
    return hooks;
}

void WriteSummaryText(const Json& summary, std::ostream& out) {
    for (auto it = summary.begin(); it != summary.end(); ++it) {
        out << it.key() << ": ";
        if (it.value().is_string()) {
            out << it.value().get<std::string>();
        } else if (it.value().is_null()) {
            // Null is how a summary marks an event that did not happen, as SecondsOrNever does for
            // the first merge.
            out << "never";
        } else {
            out << it.value().dump();
        }
        out << '\n';
    }
}

Json SessionSummary(Scene& scene, std::uint32_t seed, std::size_t errorsBefore) {
    Json summary = Json::object();
    summary["gameSeconds"] = std::round(scene.clock().time * 1000.0) / 1000.0;
    summary["frames"] = scene.clock().frameCount;
    summary["seed"] = seed;
    summary["objects"] = scene.objectCount();
    // The hooks run before the error lines are counted, so an error logged by a hook shows up in
    // the same summary.
    for (auto& add : HeadlessHooks::Instance().summary) Scene::Guarded([&] { add(scene, summary); });
    summary["errorLines"] = Log::errorCount() - errorsBefore;
    return summary;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    // Nothing is drawn, so meshes need not be reshaped.
    DeformSystem::computing(false);
    SceneHost host(options.scene);
    try {
        host.Load();
    } catch (const LoadError& error) {
        err << "crusher: cannot load the scene: " << error.what() << '\n';
        return 2;
    }

    const float frame = 1.0f / static_cast<float>(options.fps);
    // Rounded to the nearest frame: 0.25 s at 30 frames a second is 7.5 and plays 8. Zero seconds
    // plays none and still prints a summary of the loaded scene.
    const auto frames = static_cast<std::int64_t>(std::llround(options.seconds * options.fps));
    const std::size_t errorsBefore = Log::errorCount();
    const auto started = std::chrono::steady_clock::now();
    auto& hooks = HeadlessHooks::Instance();
    std::ofstream timeline;
    // Opened before the first frame, so a path that cannot be written ends the run with status 1
    // before any simulation is spent.
    if (!options.timeline.empty()) {
        timeline.open(options.timeline, std::ios::trunc);
        if (!timeline) {
            err << "crusher: cannot write the timeline file " << options.timeline << '\n';
            return 1;
        }
    }
    // At 60 frames a second this is 600, and the i + 1 below puts the first sample after the 600th
    // tick, at 10 s. A run of 25 s gets samples at 10 and 20 s; its end appears only in the
    // summary.
    const std::int64_t sampleEvery = std::int64_t{kTimelineSeconds} * options.fps;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (options.autoplay) {
            for (auto& play : hooks.autoplay) Scene::Guarded([&] { play(host.scene()); });
        }
        host.Tick(frame);
        if (timeline.is_open() && (i + 1) % sampleEvery == 0) {
            // One line per sample, flushed, so a watcher can follow the run's progress.
            timeline << SessionSummary(host.scene(), options.seed, errorsBefore).dump() << std::endl;
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Json summary = SessionSummary(host.scene(), options.seed, errorsBefore);
    // Wall time differs run to run, so it stays out of the summary proper (which must be reproducible).
    if (options.json) {
        out << summary.dump() << '\n';
    } else {
        WriteSummaryText(summary, out);
    }
    // Goes to the error stream, so the output stream holds nothing but the summary and can be
    // parsed as it is. A zero duration prints 0 instead of dividing by it.
    err << "crusher: " << options.seconds << " game seconds in " << wallSeconds << " s ("
        << (wallSeconds > 0 ? options.seconds / wallSeconds : 0.0) << "x real time)\n";
    return 0;
}

}  // namespace crusher
