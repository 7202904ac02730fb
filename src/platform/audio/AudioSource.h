#pragma once
// Plays audio clips at its object: one main clip (Play / Stop, optionally looping) and any number of
// one-shots on top (PlayOneShot), which neither stop the main clip nor each other. A source that is
// disabled or on an inactive object plays nothing; disabling it stops its main clip.

#include "audio/AudioClip.h"
#include "core/Component.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
  public:
    AudioClip* clip() const { return clip_.get(); }
    void clip(AudioClip* value) { clip_ = Ref<AudioClip>(value); }
    float volume() const { return volume_; }
    void volume(float value);
    float pitch() const { return pitch_; }
    void pitch(float value) { pitch_ = value; }
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void mute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }

    // Starts the main clip from its beginning; false when the source cannot play (disabled, no clip).
    bool Play();
    void Stop();
    // Plays a clip once over whatever the source plays; false when the source cannot play.
    bool PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // The main clip is playing: started, not stopped, and (unless looping, or of unknown length) not over.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& type);

  private:
    double Now() const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0;
    float playingLength_ = 0.0f;
};

}  // namespace crusher
