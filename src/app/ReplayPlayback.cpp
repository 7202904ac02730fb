/*
 * Drives a scene through a recorded session one frame at a time and compares its state with the
 * recorded checkpoints. NextFrame prepares a frame and AfterFrame counts and checks it, so the two
 * must alternate. The positions in frames, events and checkpoints only move forward, which makes a
 * ReplayPlayback good for one run. PlayReplay is the headless loop around it.
 */
#include "app/ReplayPlayback.h"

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

// Runs before the load so that whatever the scene reads or draws at random while loading starts
// from the session's values. A size that is not positive leaves the screen alone.
void ReplayPlayback::Begin() {
    RestoreProfile(replay_.profile);
    Random::InitState(replay_.seed);
    screenWidth_ = replay_.screenWidth;
    screenHeight_ = replay_.screenHeight;
    if (screenWidth_ > 0 && screenHeight_ > 0) Screen::SetResolution(screenWidth_, screenHeight_);
}

void ReplayPlayback::Start() {
    // Counted after the load, so that errors logged while loading come before the mark handed to
    // the summary.
    errorsBefore_ = Log::errorCount();
    input_ = InputPlayback::Install(replay_.input);
    if (replay_.autoplay) autoplay_.emplace();
}

// Does not advance `frame_`; AfterFrame does. Events come first, then the screen, the input and
// the autoplay step, and the caller ticks last.
std::optional<float> ReplayPlayback::NextFrame(Scene& scene) {
    if (frame_ >= replay_.frames.size()) return std::nullopt;
    const auto frame = static_cast<std::int64_t>(frame_);
    // An event's frame is the zero-based index of the frame it precedes: a pause and a resume both
    // marked 120 go out in their stored order before frames[120]. Events marked past the last
    // frame are not delivered.
    for (; nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame; ++nextEvent_) {
        const ReplaySessionEvent& event = replay_.events[nextEvent_];
        switch (event.kind) {
            case ReplaySessionEvent::Kind::Pause:
            case ReplaySessionEvent::Kind::Resume:
                scene.SendApplicationPause(event.kind == ReplaySessionEvent::Kind::Pause);
                break;
            case ReplaySessionEvent::Kind::LowMemory:
                scene.SendLowMemory();
                break;
            // Only noted here and applied after the loop, so of several sizes before one frame
            // just the last reaches Screen.
            case ReplaySessionEvent::Kind::Screen:
                screenWidth_ = event.width;
                screenHeight_ = event.height;
                break;
        }
    }
    // The session's screen, even where a window of another size shows the playback.
    if (screenWidth_ > 0 && screenHeight_ > 0 &&
        (Screen::width() != screenWidth_ || Screen::height() != screenHeight_))
        Screen::SetResolution(screenWidth_, screenHeight_);
    input_->SetFrame(frame);
    if (autoplay_) Scene::Guarded([&] { autoplay_->Step(scene); });
    return replay_.frames[frame_];
}

void ReplayPlayback::AfterFrame(const Scene& scene) {
    // From here on frames are counted as completed: after frames[29] has run, `played` is 30 and
    // matches the checkpoint at 30.
    const auto played = static_cast<std::int64_t>(++frame_);
    const auto& expected = replay_.checkpoints;
    while (nextCheckpoint_ < expected.size() && expected[nextCheckpoint_].frame < played) ++nextCheckpoint_;
    if (nextCheckpoint_ >= expected.size() || expected[nextCheckpoint_].frame != played) return;
    const ReplayCheckpoint actual = CheckpointOf(scene, played);
    result_.checkpoints.push_back(actual);
    // Only the first difference is kept. If 30 and 60 match and 90 does not, `agreedUntil` stays
    // 60, while later checkpoints are still collected for the result.
    if (!result_.divergence) {
        if (actual == expected[nextCheckpoint_]) {
            agreed_ = played;
        } else {
            result_.divergence = ReplayDivergence{expected[nextCheckpoint_], actual, agreed_};
        }
    }
    ++nextCheckpoint_;
}

ReplayResult ReplayPlayback::Finish(Scene& scene) {
    result_.summary = SessionSummary(scene, replay_.seed, errorsBefore_);
    result_.inputLeft = input_ ? input_->remaining() : 0;
    result_.framesPlayed = frame_;
    // A back end that someone else has installed since Start is left in place.
    if (input_ && Input::backend() == input_.get()) Input::SetBackend(nullptr);
    input_.reset();
    // The result is moved out, so Finish can be called only once.
    return std::move(result_);
}

ReplayResult PlayReplay(const Replay& replay) {
    // Nothing is drawn, so meshes need not be reshaped.
    DeformSystem::computing(false);
    ReplayPlayback playback(replay);
    playback.Begin();
    SceneHost host(replay.scene);
    // If this throws, Start has not run yet and no playback input is left installed.
    host.Load();
    playback.Start();
    // Tests whether there is a length, not its value, so a frame of 0 seconds is still played.
    while (const std::optional<float> length = playback.NextFrame(host.scene())) {
        host.Tick(*length);
        playback.AfterFrame(host.scene());
    }
    return playback.Finish(host.scene());
}

std::string DescribeDivergence(const ReplayDivergence& d) {
    std::ostringstream text;
    text << "after frame " << d.expected.frame << " (" << d.expected.gameSeconds
         << " game seconds; it agreed at frame " << d.agreedUntil << "):";
    const char* separator = " ";
    // Equal values add nothing. The first difference follows the colon after a space, later ones
    // after "; ".
    auto differs = [&](const char* what, auto got, auto recorded) {
        if (got == recorded) return;
        text << separator << what << " " << got << ", recorded " << recorded;
        separator = "; ";
    };
    differs("game seconds", d.actual.gameSeconds, d.expected.gameSeconds);
    differs("money", d.actual.money, d.expected.money);
    differs("objects", d.actual.objects, d.expected.objects);
    if (d.actual.state != d.expected.state) text << separator << "the objects' placement differs";
    return text.str();
}

}  // namespace crusher
