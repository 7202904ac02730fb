/*
 * Every route to a sound ends in PlaySound, which drops the request when the source is missing or
 * disabled, so callers need not look at the setting. SetSoundState enables or disables that source
 * and then has the maintainer update. Start applies the stored setting through it, and
 * ChangeSoundState stores the flipped setting before applying it. Play is the static way in and
 * looks up the instance for each call.
 */
#include "services/ManagerSound.h"

#include "audio/AudioSource.h"
#include "frame/Global.h"
#include "frame/Maintainer.h"

namespace crusher {

void ManagerSound::Start() {
    SetSoundState(Global::sound());
}

// Only 1 enables the source; any other value disables it. The value is applied here but not
// stored.
void ManagerSound::SetSoundState(int state) {
    if (soundSource) soundSource->enabled(state == 1);
    if (const Ref<Maintainer> maintainer = Maintainer::Instance()) maintainer->UpdateSwitchSound();
}

void ManagerSound::ChangeSoundState() {
    // 0 becomes 1 and any other value becomes 0, so the stored setting ends as 0 or 1.
    const int n = Global::sound() == 0 ? 1 : 0;
    Global::sound(n);
    SetSoundState(n);
}

void ManagerSound::PlaySoundClick() {
    PlaySound(clipClick.get());
}

void ManagerSound::PlaySound(AudioClip* clip) {
    if (!soundSource || !soundSource->isActiveAndEnabled() || !clip) return;
    soundSource->PlayOneShot(clip);
}

void ManagerSound::Play(Effect effect) {
    const Ref<ManagerSound> sound = Instance();
    if (!sound) return;
    ManagerSound& s = *sound;
    switch (effect) {
        case Effect::Crush:
            s.PlaySound(s.clipCrush.get());
            break;
        case Effect::Shatter:
            s.PlaySound(s.clipShatter.get());
            break;
        case Effect::Coin:
            s.PlaySound(s.clipCoin.get());
            break;
        case Effect::Merge:
            s.PlaySound(s.clipMerge.get());
            break;
        case Effect::Buy:
            s.PlaySound(s.clipBuy.get());
            break;
        case Effect::Tap:
            s.PlaySound(s.clipTap.get());
            break;
    }
}

void ManagerSound::Reflect(TypeBuilder<ManagerSound>& type) {
    type.Field("soundSource", &ManagerSound::soundSource)
        .Field("clipClick", &ManagerSound::clipClick)
        .Field("clipCrush", &ManagerSound::clipCrush)
        .Field("clipShatter", &ManagerSound::clipShatter)
        .Field("clipCoin", &ManagerSound::clipCoin)
        .Field("clipMerge", &ManagerSound::clipMerge)
        .Field("clipBuy", &ManagerSound::clipBuy)
        .Field("clipTap", &ManagerSound::clipTap)
        .Method("PlaySoundClick", &ManagerSound::PlaySoundClick)
        .Method("PlayTap", [](ManagerSound& s) { s.PlaySound(s.clipTap.get()); })
        .Method("ChangeSoundState", &ManagerSound::ChangeSoundState);
}

}  // namespace crusher
