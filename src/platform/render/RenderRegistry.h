#pragma once
// What a scene has to draw, kept up to date as components are enabled and disabled, so a drawing back
// end visits the renderers, effects and lights without searching every object each frame.

#include <vector>

#include "core/Ref.h"
#include "core/SceneSystem.h"

namespace crusher {

class Scene;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Renderer;

class RenderRegistry : public SceneSystem {
  public:
    explicit RenderRegistry(Scene&) {}

    void Add(Renderer& renderer);
    void Remove(const Renderer& renderer);
    void Add(ParticleEffect& effect);
    void Remove(const ParticleEffect& effect);
    void Add(Light& light);
    void Remove(const Light& light);

    // Enabled ones, in the order they were enabled.
    const std::vector<Ref<MeshRenderer>>& meshRenderers() const { return meshes_; }
    const std::vector<Ref<LineRenderer>>& lineRenderers() const { return lines_; }
    const std::vector<Ref<ParticleEffect>>& particleEffects() const { return effects_; }
    const std::vector<Ref<Light>>& lights() const { return lights_; }

  private:
    std::vector<Ref<MeshRenderer>> meshes_;
    std::vector<Ref<LineRenderer>> lines_;
    std::vector<Ref<ParticleEffect>> effects_;
    std::vector<Ref<Light>> lights_;
};

}  // namespace crusher
