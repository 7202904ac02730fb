#pragma once
// Records a played session as a Replay. The frame loop calls it around every frame:
//
//     recorder.Begin(seed, sceneName, autoplay);   // before the scene loads, profile open
//     host.Load();
//     each frame: recorder.BeforeFrame(elapsed); host.Tick(elapsed); recorder.AfterFrame(host.scene());
//     (and recorder.Pause(paused) / recorder.LowMemory() where the loop tells the scene so)
//     SaveSessionReplay(recorder.Finish(host.scene(), summary), profileFolder, error);
//
// Begin puts an InputRecorder around the input back end installed at that moment, so whatever feeds
// input (the window's devices, a script) is recorded as the game sees it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Replay.h"

namespace crusher {

class Scene;

class ReplayRecorder {
  public:
    void Begin(std::uint32_t seed, std::string scene, bool autoplay);
    // First in the frame, before anything of the game runs; notes a change of the screen's size.
    void BeforeFrame(float elapsedSeconds);
    // Told to the scene before the next frame.
    void Pause(bool paused);
    void LowMemory();
    void AfterFrame(const Scene& scene);
    // The session so far with its last checkpoint and `summary`; input goes back to the recorded back end.
    Replay Finish(const Scene& scene, Json summary);

    std::int64_t frames() const { return frame_; }

  private:
    Replay replay_;
    std::shared_ptr<InputRecorder> input_;
    std::int64_t frame_ = 0;  // frames completed
    int screenWidth_ = 0, screenHeight_ = 0;
};

// The checkpoint of `scene` after `frames` frames.
ReplayCheckpoint CheckpointOf(const Scene& scene, std::int64_t frames);

// Writes a session's replay to <profile>/replays/<UTC date and time>.replay and deletes all but the
// newest `keep` there. Returns the file, or empty with `error` set.
std::filesystem::path SaveSessionReplay(const Replay& replay, const std::filesystem::path& profile,
                                        std::string& error, int keep = 10);

}  // namespace crusher
