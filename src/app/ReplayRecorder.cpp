#include "app/ReplayRecorder.h"

#include <algorithm>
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
    replay_.profile = ProfileSnapshot();
    frame_ = 0;
    input_ = InputRecorder::Install();
}

void ReplayRecorder::BeforeFrame(float elapsedSeconds) {
    replay_.frames.push_back(elapsedSeconds);
    if (input_) input_->SetFrame(frame_);
}

void ReplayRecorder::AfterFrame(const Scene& scene) {
    ++frame_;
    if (frame_ % Replay::kCheckpointEvery == 0) replay_.checkpoints.push_back(CheckpointOf(scene, frame_));
}

Replay ReplayRecorder::Finish(const Scene& scene, Json summary) {
    if (replay_.checkpoints.empty() || replay_.checkpoints.back().frame != frame_)
        replay_.checkpoints.push_back(CheckpointOf(scene, frame_));
    replay_.summary = std::move(summary);
    if (input_) {
        replay_.input = input_->recorded();
        if (Input::backend() == input_.get()) Input::SetBackend(input_->inner());
        input_.reset();
    }
    return replay_;
}

std::filesystem::path SaveSessionReplay(const Replay& replay, const std::filesystem::path& profile,
                                        std::string& error, int keep) {
    const std::filesystem::path folder = profile / "replays";
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[32];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path file = folder / (std::string(name) + ".replay");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (std::string(name) + "-" + std::to_string(n) + ".replay");
    if (!SaveReplay(replay, file, error)) return {};

    // Names sort by time, so the oldest come first.
    std::vector<std::filesystem::path> kept;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".replay") kept.push_back(entry.path());
    }
    std::sort(kept.begin(), kept.end());
    const std::size_t limit = static_cast<std::size_t>(std::max(keep, 1));
    for (std::size_t i = 0; i + limit < kept.size(); ++i) std::filesystem::remove(kept[i], ignored);
    return file;
}

}  // namespace crusher
