/*
 * Registers the render component types under their names, each with its base type as the second
 * template argument. Renderer comes before the mesh and line renderers that name it as their base.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "render/AnimationPlayer.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"

namespace crusher {

void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<Camera, Component>("Camera");
    registry.Register<Light, Component>("Light");
    registry.Register<MeshFilter, Component>("MeshFilter");
    // Renderer has a pure virtual bounds(), so it serves as a base and cannot be instantiated
    // itself.
    registry.Register<Renderer, Component>("Renderer");
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    registry.Register<LineRenderer, Renderer>("LineRenderer");
    registry.Register<ParticleEffect, Component>("ParticleEffect");
    registry.Register<AnimationPlayer, Behaviour>("AnimationPlayer");
}

}  // namespace crusher
