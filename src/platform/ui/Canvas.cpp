/*
 * Fits a root canvas in screen space to the screen or to a camera's view, by driving its own
 * UIRect and transform. Each setter that affects the fit stores its value and calls Refresh, which
 * gets the scale from scaleFactor and writes only what differs. While enabled, the canvas is
 * registered with the scene's UIEventSystem. World-space and nested canvases keep the rectangle
 * and pose they were given.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {

void Canvas::renderMode(CanvasRenderMode value) {
    renderMode_ = value;
    Refresh();
}
Camera* Canvas::worldCamera() const {
    return worldCamera_.get();
}

void Canvas::worldCamera(Camera* camera) {
    worldCamera_ = Ref<Camera>(camera);
    Refresh();
}
void Canvas::planeDistance(float value) {
    planeDistance_ = value;
    Refresh();
}
void Canvas::scaleMode(CanvasScaleMode value) {
    scaleMode_ = value;
    Refresh();
}
void Canvas::referenceResolution(const Vector2& value) {
    referenceResolution_ = value;
    Refresh();
}
void Canvas::matchWidthOrHeight(float value) {
    matchWidthOrHeight_ = value;
    Refresh();
}
// Sets only the constant factor; while scaling with the screen, the getter does not use it unless
// the reference resolution is unusable.
void Canvas::scaleFactor(float value) {
    constantScaleFactor_ = value;
    Refresh();
}

// Screen pixels per canvas unit. Blending logarithms makes opposite ratios cancel: a 540 × 3840
// screen against 1080 × 1920 gives ratios 0.5 and 2, logs -1 and 1, and at match 0.5 a factor of
// 1, where a plain average would give 1.25. A reference side of zero or less has no usable ratio,
// so the constant factor is returned.
float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f) {
        return constantScaleFactor_;
    }
    const double logWidth = std::log2(static_cast<double>(Screen::width()) / referenceResolution_.x);
    const double logHeight = std::log2(static_cast<double>(Screen::height()) / referenceResolution_.y);
    const double match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * match));
}

// Any Canvas on a parent object counts, whether or not it is enabled.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

Camera* Canvas::eventCamera() const {
    switch (renderMode_) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return worldCamera_.get();
        case CanvasRenderMode::WorldSpace:
            return worldCamera_ ? worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::Refresh() {
    if (renderMode_ == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
    UIRect* rect = GetComponent<UIRect>();
    if (!rect) return;
    // The floor keeps a zero or negative constant factor from dividing by zero or flipping the
    // size below.
    const float factor = std::max(1e-6f, scaleFactor());
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vector2 size = screen / factor;

    // Overlay pose, also used in camera mode while no camera is set. On a 1080 × 1920 screen with
    // factor 2 the canvas is 540 × 960 units, centred at (540, 960) and scaled by 2, so it spans
    // 1080 × 1920 world units.
    Vector3 position(screen * 0.5f, 0.0f);
    Quaternion rotation = IdentityRotation();
    float unit = factor;  // world units per canvas unit
    const Camera* camera = renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (camera) {
        // Fill the camera's view at the plane distance.
        const Transform& view = camera->transform();
        // Kept between the clip planes, as a canvas outside them would not be drawn.
        const float distance = std::clamp(planeDistance_, camera->nearClipPlane(), camera->farClipPlane());
        // Full height of the view at that distance: a 60 degree field of view at distance 100
        // gives 2 × 100 × tan(30°), about 115.5. Dividing by the canvas height gives the uniform
        // scale that fills it.
        const float viewHeight = camera->orthographic()
                                     ? 2.0f * camera->orthographicSize()
                                     : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * kDeg2Rad);
        position = view.position() + view.forward() * distance;
        rotation = view.rotation();
        unit = viewHeight / size.y;
    }

    // Every write is guarded by a comparison, so a repeated call with nothing changed touches
    // neither the rectangle nor the transform.
    if (rect->anchorMin() != Vector2(0.0f)) rect->anchorMin(Vector2(0.0f));
    if (rect->anchorMax() != Vector2(0.0f)) rect->anchorMax(Vector2(0.0f));
    if (rect->pivot() != Vector2(0.5f)) rect->pivot(Vector2(0.5f));
    if (rect->sizeDelta() != size) rect->sizeDelta(size);
    Transform& pose = transform();
    if (pose.position() != position || pose.rotation() != rotation)
        pose.SetPositionAndRotation(position, rotation);
    if (pose.localScale() != Vector3(unit)) pose.localScale(Vector3(unit));
}

void Canvas::Awake() {
    // The rectangle must exist first, since Refresh returns early without one.
    if (!GetComponent<UIRect>()) sceneObject().AddComponent<UIRect>();
    Refresh();
}

void Canvas::OnEnable() {
    // The event system keeps every canvas fitted and delivers its pointer events.
    scene().GetSystem<UIEventSystem>().AddCanvas(*this);
    Refresh();
}

void Canvas::OnDisable() {
    if (UIEventSystem* system = scene().FindSystem<UIEventSystem>()) system->RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    // These bind the stored members directly, so a value written through them runs no setter and
    // is fitted at the next Refresh. The "scaleFactor" field is the constant, not the computed
    // factor.
    type.Field("renderMode", &Canvas::renderMode_)
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("scaleMode", &Canvas::scaleMode_)
        .Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
        .Field("scaleFactor", &Canvas::constantScaleFactor_);
}

}  // namespace crusher
