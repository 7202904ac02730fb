/*
 * Builds a Replay while a session is played, and files finished ones in a folder of limited size.
 * `frame_` counts completed frames and so is also the index of the next one, which is how input
 * and events between two frames get the number of the frame they precede. Begin stores the
 * starting state, the calls around each frame add to it, and Finish closes it with a last
 * checkpoint and the summary.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/ContentVersion.h"
#include "app/StateHash.h"
#include "core/Scene.h"
#include "device/WallClock.h"
#include "frame/Global.h"
#include "input/Input.h"
#include "io/Resources.h"
#include "render/Screen.h"

namespace crusher {

// Recording and playback both measure through this function, so their checkpoints compare field by
// field. Money comes from Global, not from `scene`.
ReplayCheckpoint CheckpointOf(const Scene& scene, std::int64_t frames) {
    return {.frame = frames,
            .gameSeconds = scene.clock().time,
            .money = Global::money(),
            .objects = static_cast<std::int64_t>(scene.objectCount()),
            .state = StateHash(scene)};
}

void ReplayRecorder::Begin(std::uint32_t seed, std::string scene, bool autoplay) {
    replay_ = Replay{};
    replay_.seed = seed;
    replay_.scene = std::move(scene);
    replay_.autoplay = autoplay;
    replay_.content = ContentVersion(Resources::Root());
    replay_.screenWidth = Screen::width();
    replay_.screenHeight = Screen::height();
    // Taken before the scene loads, so it holds the values the session starts from and not ones
    // the game has changed.
    replay_.profile = ProfileSnapshot();
    screenWidth_ = replay_.screenWidth;
    screenHeight_ = replay_.screenHeight;
    frame_ = 0;
    input_ = InputRecorder::Install();
}

void ReplayRecorder::BeforeFrame(float elapsedSeconds) {
    // A size first seen after 10 completed frames is stored with frame 10, and playback sets it
    // before that same frame.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        replay_.events.push_back({frame_, ReplaySessionEvent::Kind::Screen, screenWidth_, screenHeight_});
    }
    replay_.frames.push_back(elapsedSeconds);
    if (input_) input_->SetFrame(frame_);
}

void ReplayRecorder::Pause(bool paused) {
    replay_.events.push_back(
        {frame_, paused ? ReplaySessionEvent::Kind::Pause : ReplaySessionEvent::Kind::Resume, 0, 0});
}

void ReplayRecorder::LowMemory() {
    replay_.events.push_back({frame_, ReplaySessionEvent::Kind::LowMemory, 0, 0});
}

void ReplayRecorder::AfterFrame(const Scene& scene) {
    // Counted first, so the first regular checkpoint falls after 30 frames and none is taken at 0.
    ++frame_;
    if (frame_ % Replay::kCheckpointEvery == 0) replay_.checkpoints.push_back(CheckpointOf(scene, frame_));
}

Replay ReplayRecorder::Finish(const Scene& scene, Json summary) {
    // 75 frames have checkpoints at 30 and 60 and get one at 75 here; 60 frames already end on
    // one. A session without frames gets a single checkpoint at 0.
    if (replay_.checkpoints.empty() || replay_.checkpoints.back().frame != frame_)
        replay_.checkpoints.push_back(CheckpointOf(scene, frame_));
    replay_.summary = std::move(summary);
    if (input_) {
        replay_.input = input_->recorded();
        // The wrapped back end is put back only while the recorder is still the installed one, so
        // a later replacement is not undone.
        if (Input::backend() == input_.get()) Input::SetBackend(input_->inner());
        input_.reset();
    }
    return replay_;
}

std::filesystem::path SaveSessionReplay(const Replay& replay, const std::filesystem::path& profile,
                                        std::string& error, int keep) {
    const std::filesystem::path folder = profile / "replays";
    const auto now = WallClock::UtcNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // Names sort as the sessions ended: the date, the time to the millisecond, then a counter past every
    // name of the same moment (a lower free one would sort before them and be pruned first).
    char prefix[48];
    // Milliseconds are padded to three digits, 7 as 007, so that sorting names as text also sorts
    // them by time.
    std::snprintf(prefix, sizeof prefix, "%s.%03d-", stamp, static_cast<int>(millis));
    int counter = 0;
    std::error_code ignored;
    // If the folder does not exist yet, the error is ignored, the loop has no entries and the
    // counter stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        // atoi stops at the extension: with 00 and 02 present for this moment, the counter becomes
        // 3 and the gap at 01 stays unused.
        if (name.starts_with(prefix))
            counter = std::max(counter, std::atoi(name.c_str() + std::strlen(prefix)) + 1);
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.replay", prefix, counter);
    const std::filesystem::path file = folder / name;
    // On failure nothing is pruned, so older replays are not lost to a save that did not happen.
    if (!SaveReplay(replay, file, error)) return {};

    // Oldest first.
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".replay") kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    // At least one replay is kept, even when `keep` is 0 or negative.
    const std::size_t limit = static_cast<std::size_t>(std::max(keep, 1));
    // With 12 files and a limit of 10 this removes the first two. Adding to `i` avoids subtracting
    // from the unsigned size, which would wrap around with fewer files than the limit.
    for (std::size_t i = 0; i + limit < kept.size(); ++i) std::filesystem::remove(kept[i], ignored);
    return file;
}

}  // namespace crusher
