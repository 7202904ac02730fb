#pragma once
// The headless audio back end: plays nothing and records everything, for tests and the headless runner.

#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioBackend.h"

namespace crusher {

class NullAudio : public AudioBackend {
  public:
    // A fresh recorder, made the current back end.
    static std::shared_ptr<NullAudio> Install();

    void Play(const AudioPlay& play) override { played.push_back(play); }
    void Stop(HandleId source) override { stopped.push_back(source); }
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    // How many times the clip at `path` started (one-shots included).
    int CountOf(std::string_view clipPath) const;

    std::vector<AudioPlay> played;
    std::vector<HandleId> stopped;
    float masterVolume = 1.0f;
};

}  // namespace crusher
