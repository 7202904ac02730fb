#pragma once
// Plays a Replay back: the profile it started from, its seed and screen, its frame lengths and input,
// and the autoplay player if it ran one, checking its checkpoints on the way. The caller points the
// profile at a fresh folder and the resources at the content first. The frame loop (headless here, or
// the window's) calls it around every frame:
//
//     playback.Begin();  host.Load();  playback.Start();
//     while (auto length = playback.NextFrame(host.scene())) { host.Tick(*length);
//     playback.AfterFrame(host.scene()); } ReplayResult result = playback.Finish(host.scene());

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Autoplay.h"
#include "app/Replay.h"
#include "input/InputPlayback.h"

namespace crusher {

class Scene;

struct ReplayDivergence {
    ReplayCheckpoint expected;
    ReplayCheckpoint actual;
    std::int64_t agreedUntil = 0;  // frames after which the last checkpoint still matched
};

struct ReplayResult {
    Json summary = Json::object();
    std::vector<ReplayCheckpoint> checkpoints;   // taken where the replay has them
    std::optional<ReplayDivergence> divergence;  // the first checkpoint that differs
    std::size_t inputLeft = 0;                   // events never delivered
    std::size_t framesPlayed = 0;                // fewer than recorded when a window closed early
};

class ReplayPlayback {
  public:
    explicit ReplayPlayback(const Replay& replay) : replay_(replay) {}

    // Before the scene loads: the saved values, the seed and the screen of the session.
    void Begin();
    // Once the scene has loaded: the recorded input replaces the installed back end.
    void Start();
    // The length of the next frame (after the autoplay player's turn), or nullopt after the last.
    std::optional<float> NextFrame(Scene& scene);
    void AfterFrame(const Scene& scene);
    ReplayResult Finish(Scene& scene);

  private:
    const Replay& replay_;
    std::shared_ptr<InputPlayback> input_;
    std::optional<Autoplay> autoplay_;
    std::size_t frame_ = 0;  // frames played
    std::size_t nextCheckpoint_ = 0;
    std::size_t nextEvent_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::int64_t agreed_ = 0;
    std::size_t errorsBefore_ = 0;
    ReplayResult result_;
};

// Plays `replay` headless in this process. Throws LoadError when the scene cannot load.
ReplayResult PlayReplay(const Replay& replay);

// "after frame 1230 (20.5 game seconds; it agreed at frame 1200): money 340, recorded 355; ..."
std::string DescribeDivergence(const ReplayDivergence& divergence);

}  // namespace crusher
