/*
 * Copies the object's world position, `radius` and `softness` into global shader values on each
 * Update, so a moved object or a changed field takes effect at the next one.
 */
#include "presentation/SphericalMaskController.h"

#include "core/TypeRegistry.h"
#include "render/Shader.h"

namespace crusher {

void SphericalMaskController::Update() {
    const Vector3 centre = transform().position();
    Shader::SetGlobalVector("_GLOBALMaskPosition", Vector4(centre, 0.0f));
    Shader::SetGlobalFloat("_GLOBALMaskRadius", radius);
    Shader::SetGlobalFloat("_GLOBALMaskSoftness", softness);
}

void SphericalMaskController::Reflect(TypeBuilder<SphericalMaskController>& type) {
    type.Field("radius", &SphericalMaskController::radius)
        .Field("softness", &SphericalMaskController::softness);
}

}  // namespace crusher
