#include "audio/AudioBackend.h"

#include "audio/AudioListener.h"
#include "audio/NullAudio.h"

namespace crusher {

namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudio>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

void AudioBackend::Use(std::shared_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudio>();
    // A new back end starts at the volume the game has set.
    Slot()->SetMasterVolume(AudioListener::volume());
}

}  // namespace crusher
