#pragma once
// A camera: perspective or orthographic projection of the world onto the screen (or a render texture).
// It looks along its transform's +z with +y up. Screen points are pixels from the lower-left corner
// with z the distance from the camera along its view direction; viewport points are the same in 0..1.
// Matrices follow the OpenGL conventions (camera space looks down −z, clip space −1..1).

#include <array>
#include <optional>
#include <vector>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "render/Frustum.h"
#include "render/RenderTexture.h"

namespace crusher {

template <class T>
class TypeBuilder;

class Camera : public Component {
  public:
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void orthographic(bool value) { orthographic_ = value; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float value) { orthographicSize_ = value; }
    float nearClipPlane() const { return nearClipPlane_; }
    void nearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void farClipPlane(float value) { farClipPlane_ = value; }
    // Cameras draw in ascending depth.
    float depth() const { return depth_; }
    void depth(float value) { depth_ = value; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void backgroundColor(const Color& value) { backgroundColor_ = value; }
    int cullingMask() const { return cullingMask_; }
    void cullingMask(int value) { cullingMask_ = value; }

    // Where it draws: the screen, or a render texture when set.
    const RenderTextureRef& targetTexture() const { return targetTexture_; }
    void targetTexture(RenderTextureRef value) { targetTexture_ = std::move(value); }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The projection from the settings above, unless a matrix was written; a written matrix stays
    // until ResetProjectionMatrix, whatever the settings do meanwhile.
    Matrix4 projectionMatrix() const;
    void projectionMatrix(const Matrix4& value) { customProjection_ = value; }
    void ResetProjectionMatrix() { customProjection_.reset(); }
    bool hasCustomProjection() const { return customProjection_.has_value(); }
    // World to camera space: the inverse of the camera's pose (scale ignored), z flipped.
    Matrix4 worldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (z ignored), direction normalised.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    Frustum frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }
    std::array<Plane, 6> CalculateFrustumPlanes() const { return frustum().planes; }

    // The first enabled camera of the current scene on an object tagged "MainCamera"; nullptr when none.
    static Camera* main();
    // Enabled cameras of the current scene, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    static Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& type);

  private:
    // The two points where the line through a viewport point meets the near and far clip planes.
    std::pair<Vector3, Vector3> ViewportLine(const Vector2& viewport) const;
    float DepthOf(const Vector3& world) const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask_ = -1;
    RenderTextureRef targetTexture_;
    std::optional<Matrix4> customProjection_;
};

}  // namespace crusher
