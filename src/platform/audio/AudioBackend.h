#pragma once
// Where sounds go: the mixer in the window build, NullAudio (which records what played) headless and in
// tests. Audio sources and the listener talk only to the current back end.

#include <memory>
#include <string>

#include "core/Object.h"

namespace crusher {

struct AudioPlay {
    HandleId source;         // the audio source, so a back end can keep one voice per source
    std::string sourceName;  // its object's name
    std::string clip;        // the clip's resource path
    float volume = 1.0f;     // source volume × one-shot scale (0 when muted)
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;  // plays alongside what the source already plays
    double time = 0.0;     // real seconds of the scene when it started
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioPlay& play) = 0;
    // Stops the source's main sound (one-shots run out by themselves).
    virtual void Stop(HandleId source) = 0;
    // 0..1, applied over every source.
    virtual void SetMasterVolume(float volume) = 0;

    // The back end in use; a NullAudio until another is set.
    static AudioBackend& Current();
    static void Use(std::shared_ptr<AudioBackend> backend);
};

}  // namespace crusher
