/*
 * Plays a recorded session headless in a single call and reports where its state first differs
 * from the checkpoints. PlayReplay restores the starting state, loads the scene, then feeds it the
 * recorded input and frame lengths while an iterator walks the checkpoints alongside.
 * DescribeDivergence turns the first mismatch into a line of text.
 */
#include "app/ReplayPlayer.h"

#include <sstream>

#include "app/Autoplay.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayRecorder.h"
#include "app/SceneHost.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "deform/DeformSystem.h"
#include "input/Input.h"
#include "io/Log.h"
#include "render/Screen.h"

namespace crusher {

ReplayResult PlayReplay(const Replay& replay) {
    // Saved values, seed and screen size are set before the load, because the scene may already
    // use them while it is being built.
    RestoreProfile(replay.profile);
    Random::InitState(replay.seed);
    if (replay.screenWidth > 0 && replay.screenHeight > 0)
        Screen::SetResolution(replay.screenWidth, replay.screenHeight);
    DeformSystem::computing(false);

    SceneHost host(replay.scene);
    host.Load();
    const std::size_t errorsBefore = Log::errorCount();
    auto input = InputPlayback::Install(replay.input);
    std::optional<Autoplay> autoplay;
    if (replay.autoplay) autoplay.emplace();

    ReplayResult result;
    auto expected = replay.checkpoints.begin();
    std::int64_t agreed = 0;
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        const auto frame = static_cast<std::int64_t>(i);
        // Input is moved to this frame before the autoplay step and the tick, so both run with the
        // frame's own events in place.
        input->SetFrame(frame);
        if (autoplay) Scene::Guarded([&] { autoplay->Step(host.scene()); });
        host.Tick(replay.frames[i]);
        while (expected != replay.checkpoints.end() && expected->frame < frame + 1) ++expected;
        // Checkpoints count completed frames while `i` starts at 0, so the one at 30 is due after
        // i = 29. One that lies further ahead stays where it is and waits for its frame.
        if (expected == replay.checkpoints.end() || expected->frame != frame + 1) continue;
        const ReplayCheckpoint actual = CheckpointOf(host.scene(), frame + 1);
        result.checkpoints.push_back(actual);
        // Compares every field exactly, with no tolerance for the times. After the first mismatch
        // `agreed` no longer moves, but checkpoints are still collected.
        if (!result.divergence && !(actual == *expected)) {
            result.divergence = ReplayDivergence{*expected, actual, agreed};
        } else if (!result.divergence) {
            agreed = frame + 1;
        }
        ++expected;
    }
    result.summary = SessionSummary(host.scene(), replay.seed, errorsBefore);
    // Read before the playback is taken out of Input, so it tells how many events the session left
    // over.
    result.inputLeft = input->remaining();
    Input::SetBackend(nullptr);
    return result;
}

std::string DescribeDivergence(const ReplayDivergence& d) {
    std::ostringstream text;
    text << "after frame " << d.expected.frame << " (" << d.expected.gameSeconds
         << " game seconds; it agreed at frame " << d.agreedUntil << "):";
    const char* separator = " ";
    auto differs = [&](const char* what, auto got, auto recorded) {
        if (got == recorded) return;
        text << separator << what << " " << got << ", recorded " << recorded;
        separator = "; ";
    };
    differs("game seconds", d.actual.gameSeconds, d.expected.gameSeconds);
    differs("money", d.actual.money, d.expected.money);
    differs("objects", d.actual.objects, d.expected.objects);
    // The state is a hash, so its numbers would tell the reader nothing; only the fact that it
    // differs is written.
    if (d.actual.state != d.expected.state) text << separator << "the objects' placement differs";
    return text.str();
}

}  // namespace crusher
