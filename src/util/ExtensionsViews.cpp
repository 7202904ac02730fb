/*
 * Answers questions about renderers and cameras: the box around an object's renderers, whether a
 * renderer can be in view, and what lies under the pointer. The calls are independent and leave
 * the scene as it was.
 */
#include "util/ExtensionsViews.h"

#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/Renderer.h"

namespace crusher {

namespace {
constexpr float kPointerRayLength = 500.0f;
}

Bounds ExtensionsViews::GetWorldBound(const Transform& t) {
    const std::vector<Renderer*> renderers = t.sceneObject().GetComponentsInChildren<Renderer>(true);
    if (renderers.empty()) {
        throw MissingReference("GetWorldBound: '" + t.sceneObject().name() +
                               "' has no renderer on it or below it, so it has no bounds");
    }
    // Starts from a real renderer's box, since one placed at the origin would stretch the result
    // to there. Boxes spanning x 2 to 3 and 5 to 6 give 2 to 6.
    Bounds box = renderers.front()->bounds();
    for (auto it = renderers.begin() + 1; it != renderers.end(); ++it) box.Encapsulate((*it)->bounds());
    return box;
}

bool ExtensionsViews::IsRendererVisible(const Renderer& testVisibleRenderer, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    return Frustum::TestPlanes(camera->CalculateFrustumPlanes(), testVisibleRenderer.bounds());
}

bool ExtensionsViews::IsRendererVisible(const Camera& camera, const Renderer* testVisibleRenderer) {
    // The null test must come first, as the right side dereferences the pointer.
    return testVisibleRenderer && IsRendererVisible(*testVisibleRenderer, &camera);
}

Vector3 ExtensionsViews::MousePosition(const Camera& mainCamera, int layerMask) {
    const Ray ray = mainCamera.ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (Physics::Raycast(ray, kPointerRayLength, layerMask, hit)) return hit.point;
    // A miss looks the same as a hit at the origin, so callers cannot tell them apart.
    return Vector3(0.0f);
}

}  // namespace crusher
