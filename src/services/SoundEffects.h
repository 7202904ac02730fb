#pragma once
// The game's effect sounds, played as the field reports what happened: a crush, a shatter (pieces of a
// broken object), a coin for every credit, a merge, and a purchase or upgrade. It reads the field's
// counters and the two upgrade levels after every frame, so the field and the economy stay free of
// sound code. One effect sounds at most every minGap seconds of real time, so a burst of credits at a
// high time scale is a rattle, not a wall of noise.

#include <array>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "services/ManagerSound.h"

namespace crusher {

class SoundEffects : public Behaviour {
  public:
    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<SoundEffects>& type);

    float minGap = 0.08f;

  private:
    struct Counts {
        int crushed = 0;
        int pieces = 0;
        int credits = 0;
        int merges = 0;
        int purchases = 0;
        int upgrades = 0;
    };
    Counts Read() const;
    void Sound(ManagerSound::Effect effect);

    Counts last_;
    std::array<float, 6> lastPlayed_{-1e9f, -1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
};

}  // namespace crusher
