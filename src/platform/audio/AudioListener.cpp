/*
 * Holds the one master volume of the program and passes each change to the current back end;
 * AudioBackend::Use reads it for a new one.
 */
#include "audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioBackend.h"

namespace crusher {

namespace {
float& MasterVolume() {
    static float volume = 1.0f;
    return volume;
}
}  // namespace

float AudioListener::volume() {
    return MasterVolume();
}

void AudioListener::volume(float value) {
    // NaN is caught first because std::clamp would let it through.
    MasterVolume() = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    AudioBackend::Current().SetMasterVolume(MasterVolume());
}

}  // namespace crusher
