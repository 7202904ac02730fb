#pragma once
// The audio back end of the window build: SDL2_mixer, one mixer channel per playing sound. Clips are
// decoded on their first play and kept. Where no sound device exists it runs on SDL's dummy driver
// (said once in the log), so the game plays on in silence and the mixer still runs.
//
//   AudioBackend::Use(MixerAudio::Open());

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioBackend.h"

struct Mix_Chunk;

namespace crusher {

class MixerAudio : public AudioBackend {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Opens the device (`driver` names an SDL audio driver, e.g. "dummy"; empty lets SDL choose). Null
    // only when not even the dummy driver starts, which is logged.
    static std::shared_ptr<MixerAudio> Open(const std::string& driver = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void Play(const AudioPlay& play) override;
    void Stop(HandleId source) override;
    void SetMasterVolume(float volume) override;

    // The driver in use ("pulseaudio", "alsa", "dummy").
    const std::string& driver() const { return driver_; }
    // Starts keeping the mixed output (interleaved 16-bit stereo), for tests and level meters.
    void StartCapture();
    // What was mixed since StartCapture or the last take.
    std::vector<std::int16_t> TakeCapture();
    // Sounds still playing.
    int playingCount() const;

  private:
    MixerAudio() = default;
    Mix_Chunk* ChunkOf(const std::string& clipPath);
    static void PostMix(void* self, std::uint8_t* stream, int length);

    std::string driver_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
    };
    std::unordered_map<std::uint64_t, Voice> mainVoice_;  // each source's main sound
    std::mutex captureMutex_;                             // the mixer calls PostMix on its own thread
    bool capturing_ = false;
    std::vector<std::int16_t> captured_;
};

}  // namespace crusher
