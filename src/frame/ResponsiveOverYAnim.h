#pragma once
// On tall phones, switches a menu's animations to their "_over" clips; on every device, plays the
// menu's animation and lets it play by itself from then on.

#include <vector>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class AnimationPlayer;

class ResponsiveOverYAnim : public Behaviour {
  public:
    void Awake() override;
    static void Reflect(TypeBuilder<ResponsiveOverYAnim>& type);

    std::vector<Ref<AnimationPlayer>> anims;
    Ref<AnimationPlayer> menuAnim;
};

}  // namespace crusher
