/*
 * Turns a component's settings into AudioPlay requests for the current back end. The source keeps
 * its own record of the main clip, so isPlaying works from the scene's unscaled clock without
 * asking the back end. One-shots leave that record alone, so they neither count as playing nor end
 * with Stop.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioBackend.h"
#include "core/Scene.h"
#include "core/TypeRegistry.h"

namespace crusher {

void AudioSource::volume(float value) {
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

double AudioSource::Now() const {
    return scene().clock().unscaledTime;
}

bool AudioSource::Play() {
    AudioClip* playing = clip_.get();
    if (!playing || !isActiveAndEnabled()) return false;
    if (playing_) AudioBackend::Current().Stop(handle());
    playing_ = true;
    startedAt_ = Now();
    // Fixed at the start, so a later pitch or clip change does not move the end: 3 seconds at
    // pitch 2 last 1.5. A pitch of 0 or less gives 0, an unknown length.
    playingLength_ = pitch_ > 0.0f ? playing->length() / pitch_ : 0.0f;
    AudioBackend::Current().Play({handle(), sceneObject().name(), playing->path(), mute_ ? 0.0f : volume_,
                                  pitch_, loop_, false, startedAt_});
    return true;
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    AudioBackend::Current().Stop(handle());
}

bool AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return false;
    const float volume = mute_ ? 0.0f : volume_ * std::max(0.0f, volumeScale);
    AudioBackend::Current().Play(
        {handle(), sceneObject().name(), shot->path(), volume, pitch_, false, true, Now()});
    return true;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // Without a known length the clip counts as playing until Stop. loop_ is read now, not as it
    // was at the start.
    if (loop_ || playingLength_ <= 0.0f) return true;
    return Now() - startedAt_ < playingLength_;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// The lambda drops the bool that Play returns, so both methods register without a result.
void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", [](AudioSource& source) { source.Play(); })
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace crusher
