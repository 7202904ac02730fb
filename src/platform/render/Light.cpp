#include "render/Light.h"

#include "core/TypeRegistry.h"

namespace crusher {

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("ambientSky", &Light::ambientSky_)
        .Field("ambientGround", &Light::ambientGround_)
        .Field("shadows", &Light::shadows_)
        .Field("shadowStrength", &Light::shadowStrength_);
}

}  // namespace crusher
