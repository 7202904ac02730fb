/*
 * Turns rising counters into sounds. Start takes a first reading, and LateUpdate compares a new
 * one with it, asks Sound for the effect of each counter that rose and keeps the new reading for
 * the next frame. Sound limits how often each effect plays.
 */
#include "services/SoundEffects.h"

#include "economy/GameManager.h"
#include "field/ConveyorBelt.h"
#include "field/FieldStatistics.h"

namespace crusher {

SoundEffects::Counts SoundEffects::Read() const {
    const FieldStatistics& statistics = FieldStatistics::Of(scene());
    Counts counts{statistics.crushed, statistics.piecesCrushed, statistics.credits,
                  statistics.merges,  statistics.purchases,     0};
    // Both levels go into one sum; a manager that is absent adds nothing.
    if (GameManager::Instance)
        counts.upgrades += static_cast<int>(GameManager::Instance->incomeMultiplier.GetLevel());
    if (ConveyorBelt::Instance)
        counts.upgrades += static_cast<int>(ConveyorBelt::Instance->spawnDelay.GetLevel());
    return counts;
}

void SoundEffects::Start() {
    last_ = Read();
}

void SoundEffects::Sound(ManagerSound::Effect effect) {
    // Indexed by the effect's enum value, so lastPlayed_ needs an entry for each effect.
    float& last = lastPlayed_[static_cast<std::size_t>(effect)];
    const float now = Time::unscaledTime();
    // A request inside the gap is dropped, not delayed, and does not extend the gap: after a coin
    // at 1.00 s, one at 1.05 s is silent and one at 1.09 s sounds.
    if (now - last < minGap) return;
    last = now;
    ManagerSound::Play(effect);
}

void SoundEffects::LateUpdate() {
    const Counts now = Read();
    // Several crushes in one frame make one request. A counter that falls is silent and becomes
    // the new baseline.
    if (now.crushed > last_.crushed) Sound(ManagerSound::Effect::Crush);
    if (now.pieces > last_.pieces) Sound(ManagerSound::Effect::Shatter);
    if (now.credits > last_.credits) Sound(ManagerSound::Effect::Coin);
    if (now.merges > last_.merges) Sound(ManagerSound::Effect::Merge);
    if (now.purchases > last_.purchases || now.upgrades > last_.upgrades) Sound(ManagerSound::Effect::Buy);
    last_ = now;
}

void SoundEffects::Reflect(TypeBuilder<SoundEffects>& type) {
    type.Field("minGap", &SoundEffects::minGap);
}

}  // namespace crusher
