#pragma once
// Plays the UI's click and the game's effect sounds on one audio source, and applies the saved sound
// setting: the source is on only while sound is on, and the maintainer sets the master volume and the
// switch's tint to match. Reached through ManagerSound::Instance().

#include "audio/AudioClip.h"
#include "core/TypeRegistry.h"
#include "frame/Singleton.h"

namespace crusher {

class AudioSource;

class ManagerSound : public Singleton<ManagerSound> {
  public:
    static constexpr const char* logTag = "ManagerSound";

    // The game's effects, for the behaviours that make them.
    enum class Effect { Crush, Shatter, Coin, Merge, Buy, Tap };

    void SetSoundState(int state);
    void ChangeSoundState();
    void PlaySoundClick();
    // Plays an effect on the scene's sound manager; nothing when there is none or sound is off.
    static void Play(Effect effect);

    void Start() override;
    static void Reflect(TypeBuilder<ManagerSound>& type);

    Ref<AudioSource> soundSource;
    Ref<AudioClip> clipClick;
    Ref<AudioClip> clipCrush;
    Ref<AudioClip> clipShatter;
    Ref<AudioClip> clipCoin;
    Ref<AudioClip> clipMerge;
    Ref<AudioClip> clipBuy;
    Ref<AudioClip> clipTap;

  private:
    void PlaySound(AudioClip* clip);
};

}  // namespace crusher
