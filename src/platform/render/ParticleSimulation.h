#pragma once
// Advances the particle effects of a scene once a frame, after the late callbacks (so effects that
// cameras or tweens moved emit from where they are now). Only effects that play or still have
// particles are listed; an idle scene costs nothing.

#include <vector>

#include "core/Ref.h"
#include "core/SceneSystem.h"

namespace crusher {

class Scene;
class ParticleEffect;

class ParticleSimulation : public SceneSystem {
  public:
    explicit ParticleSimulation(Scene& scene) : scene_(scene) {}

    void Add(ParticleEffect& effect);
    std::size_t activeCount() const { return active_.size(); }

    void OnLateUpdate() override;

  private:
    Scene& scene_;
    std::vector<Ref<ParticleEffect>> active_;
};

}  // namespace crusher
