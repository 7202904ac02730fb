/*
 * Keeps a light listed in its scene's RenderRegistry from OnEnable until OnDisable, and names its
 * settings for reflection.
 */
#include "render/Light.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "render/RenderRegistry.h"

namespace crusher {

void Light::OnEnable() {
    scene().GetSystem<RenderRegistry>().Add(*this);
}

void Light::OnDisable() {
    // FindSystem can come back empty, unlike the reference OnEnable gets; with no registry there
    // is no entry to remove.
    if (auto* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("ambientSky", &Light::ambientSky_)
        .Field("ambientGround", &Light::ambientGround_)
        .Field("shadows", &Light::shadows_)
        .Field("shadowStrength", &Light::shadowStrength_);
}

}  // namespace crusher
