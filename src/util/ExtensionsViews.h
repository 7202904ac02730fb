#pragma once
// What the world looks like from a camera: the box around an object's renderers, whether a renderer is
// in a camera's view volume, and the world point under the pointer.

#include "core/MathTypes.h"

namespace crusher {

class Camera;
class Renderer;
class Transform;

class ExtensionsViews {
  public:
    // The world box around every renderer on `t` and below it, inactive ones included. An object with
    // no renderer anywhere has no box: MissingReference.
    static Bounds GetWorldBound(const Transform& t);

    // Whether the renderer's world box touches the camera's view volume. Without a camera the main
    // camera looks; without that either, nothing is visible.
    static bool IsRendererVisible(const Renderer& testVisibleRenderer, const Camera* camera = nullptr);
    // The same test from the camera's side; no renderer is never visible.
    static bool IsRendererVisible(const Camera& camera, const Renderer* testVisibleRenderer);

    // Where a ray from the camera through the pointer meets a collider on the layers of `layerMask`,
    // within 500 units; the origin when it meets none.
    static Vector3 MousePosition(const Camera& mainCamera, int layerMask);
};

}  // namespace crusher
