/*
 * Moves a camera gradually from its current projection matrix to a perspective or orthographic
 * one. The two public switches build the target matrix and hand it to BlendProjection, which
 * starts a tween whose callbacks do the actual changes on the camera.
 */
#include "util/ExtensionsProjection.h"

#include <memory>

#include "core/Ref.h"
#include "render/Camera.h"
#include "tween/Tween.h"
#include "util/SingleMath.h"

namespace crusher {

void ExtensionsProjection::SwitcToPerspective(Camera& camera, float targetFov, float screenAspect,
                                              float duration) {
    // The clip planes are read here, once, so changing them during the blend does not alter the
    // target.
    BlendProjection(
        camera, Camera::Perspective(targetFov, screenAspect, camera.nearClipPlane(), camera.farClipPlane()),
        duration);
}

void ExtensionsProjection::SwitcToOrtho(Camera& camera, float targetOrthoSize, float screenAspect,
                                        float duration) {
    // The size is half the height: size 5 with aspect 2 spans -10 to 10 across and -5 to 5
    // upwards.
    BlendProjection(camera,
                    Camera::Orthographic(-targetOrthoSize * screenAspect, targetOrthoSize * screenAspect,
                                         -targetOrthoSize, targetOrthoSize, camera.nearClipPlane(),
                                         camera.farClipPlane()),
                    duration);
}

Matrix4 ExtensionsProjection::MatrixLerp(const Matrix4& src, const Matrix4& to, float time) {
    // Without the limit a time of 1.3 would shoot past the target matrix.
    const float t = SingleMath::Clamp(time, 0.0f, 1.0f);
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row)
            result[column][row] = src[column][row] + t * (to[column][row] - src[column][row]);
    }
    return result;
}

void ExtensionsProjection::BlendProjection(Camera& camera, const Matrix4& target, float duration) {
    // A matrix is too big for a tween callback; both callbacks share it.
    struct Blend {
        // A Ref instead of a plain reference, because the camera may be gone before the tween
        // ends; both callbacks test it first.
        Ref<Camera> camera;
        Matrix4 target;
    };
    auto blend = std::make_shared<Blend>(Blend{Ref<Camera>(camera), target});
    Tween::Float(0.0f, 1.0f, duration,
                 [blend](float t) {
                     // The source is the camera's present matrix, not the starting one: steps of
                     // 0.2 and then 0.5 leave 0.8 × 0.5 = 0.4 of the way to go.
                     if (Camera* view = blend->camera.get())
                         view->projectionMatrix(MatrixLerp(view->projectionMatrix(), blend->target, t));
                 })
        .SetTarget(camera)
        .OnComplete([blend] {
            if (Camera* view = blend->camera.get()) view->projectionMatrix(blend->target);
        });
}

}  // namespace crusher
