/*
 * Keeps one shared list of enabled cameras and converts points between world, viewport and screen
 * space. World points go through the view and projection matrices to viewport coordinates, then
 * scale by the pixel size. The way back inverts the same matrices to find the line through the
 * view volume under a viewport point, and picks a depth on it or turns it into a ray. The z of
 * viewport and screen points carries distance along the camera's forward direction, not clip
 * depth.
 */
#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "render/Screen.h"

namespace crusher {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Vector3 Project(const Matrix4& matrix, const Vector3& point) {
    const Vector4 h = matrix * Vector4(point, 1.0f);
    // A w near zero has no finite projection, so the undivided coordinates are returned.
    return std::abs(h.w) > 1e-12f ? Vector3(h) / h.w : Vector3(h);
}
}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed without a prior OnDisable, which would leave a dangling pointer in
    // the list.
    std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    // The search keeps a repeated OnEnable from listing the camera twice, which would make
    // allCameras return it twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    const Scene* current = Scene::CurrentOrNull();
    for (Camera* camera : Enabled()) {
        // Cameras of other scenes are passed over; among several tagged ones, the one enabled
        // earliest wins.
        if (&camera->scene() == current && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    const Scene* current = Scene::CurrentOrNull();
    std::vector<Camera*> out;
    for (Camera* camera : Enabled()) {
        if (&camera->scene() == current) out.push_back(camera);
    }
    return out;
}

int Camera::pixelWidth() const {
    return targetTexture_ ? targetTexture_->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture_ ? targetTexture_->height() : Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect, nearPlane, farPlane);
}

Matrix4 Camera::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane) {
    return glm::ortho(left, right, bottom, top, nearPlane, farPlane);
}

Matrix4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    if (orthographic_) {
        // orthographicSize_ is half the visible height: size 5 at aspect 2 spans -10 to 10 across
        // and -5 to 5 up.
        const float halfWidth = orthographicSize_ * aspect();
        return Orthographic(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, nearClipPlane_,
                            farClipPlane_);
    }
    return Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& pose = transform();
    // Only position and rotation enter, so the object's scale does not stretch the view.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), pose.position()) * glm::mat4_cast(pose.rotation());
    // GLM's default projections look down negative z, while the camera looks along its local
    // positive z; the flip turns a point 5 units ahead into z = -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

float Camera::DepthOf(const Vector3& world) const {
    // Negative for points behind the camera.
    return glm::dot(world - transform().position(), transform().forward());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 ndc = Project(projectionMatrix() * worldToCameraMatrix(), world);
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, DepthOf(world)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

std::pair<Vector3, Vector3> Camera::ViewportLine(const Vector2& viewport) const {
    const Matrix4 clipToWorld = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vector2 ndc = viewport * 2.0f - 1.0f;
    // Clip depths -1 and 1 are the near and far ends of GLM's default range.
    return {Project(clipToWorld, Vector3(ndc, -1.0f)), Project(clipToWorld, Vector3(ndc, 1.0f))};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Depth grows linearly along the line through the view volume, for any projection (even a blend of
    // a perspective and an orthographic one), so the point at depth z is found by interpolation.
    const auto [nearPoint, farPoint] = ViewportLine(Vector2(viewport));
    const float nearDepth = DepthOf(nearPoint), farDepth = DepthOf(farPoint);
    if (std::abs(farDepth - nearDepth) < 1e-12f) return nearPoint;
    // With ends at depths 1 and 101, z = 51 gives t = 0.5; depths outside the planes extrapolate
    // along the same line.
    const float t = (viewport.z - nearDepth) / (farDepth - nearDepth);
    return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const auto [nearPoint, farPoint] = ViewportLine(Vector2(viewport));
    const Vector3 along = farPoint - nearPoint;
    const float length = glm::length(along);
    // The ray starts on the near plane, not at the camera's position, and viewport.z plays no
    // part. Coinciding ends give no direction to normalise, hence the fallback to forward.
    return {nearPoint, length > 0.0f ? along / length : transform().forward()};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("depth", &Camera::depth_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("cullingMask", &Camera::cullingMask_);
}

}  // namespace crusher
