#pragma once
// Blending a camera between perspective and orthographic projection, through element-wise matrix lerps.

#include "core/MathTypes.h"

namespace crusher {

class Camera;

class ExtensionsProjection {
  public:
    // Over `duration` seconds (default ease, every frame) the camera's projection becomes the perspective
    // one of `targetFov` degrees and `screenAspect`, with the camera's own clip planes. Each step lerps
    // from the matrix the previous step left, so the blend closes in faster than the eased number; the
    // last step sets the target exactly.
    static void SwitcToPerspective(Camera& camera, float targetFov, float screenAspect, float duration);
    // The same towards the orthographic projection ±targetOrthoSize × screenAspect wide, ±targetOrthoSize
    // high.
    static void SwitcToOrtho(Camera& camera, float targetOrthoSize, float screenAspect, float duration);

    // src + t × (to − src) element by element, t = time limited to [0, 1].
    static Matrix4 MatrixLerp(const Matrix4& src, const Matrix4& to, float time);

  private:
    static void BlendProjection(Camera& camera, const Matrix4& target, float duration);
};

}  // namespace crusher
