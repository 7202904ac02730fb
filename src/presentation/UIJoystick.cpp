/*
 * The stick's transform is the shared state: OnDrag writes it from the pointer, Update glides it
 * home, and Horizontal and Vertical read it back relative to `DeathArea`. `lastId` names the
 * pointer that holds the stick, and `isFree` tells Update that the glide may run. Start has to
 * find the canvas first, since OnDrag does nothing without it.
 */
#include "presentation/UIJoystick.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "io/Log.h"
#include "tween/Tween.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
// A critically damped spring towards `target`, stable for any frame length.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    // SmoothTime reaches here as 1 − SmoothTime, so a setting of 1 or more would give zero or
    // less; the floor keeps omega finite and positive.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, result - target) > 0.0f) {
        // The dot product is positive when the result lies beyond the target as seen from the
        // start. After the snap the difference below is zero, and so is the velocity.
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}
}  // namespace

Vector3 UIJoystick::CentreWorld() const {
    return CenterReference->transform().position();
}

float UIJoystick::radio() const {
    return 5.0f * Radio + std::abs(diff - glm::length(CentreWorld()));
}

// Divides by `Radio` while the reach is 5 × `Radio`, so with an unmoved centre the value runs from
// −5 to 5: at the default 5, a full push of 25 units reads 5.
float UIJoystick::Horizontal() const {
    return (StickRect->transform().position().x - DeathArea.x) / Radio;
}

float UIJoystick::Vertical() const {
    return (StickRect->transform().position().y - DeathArea.y) / Radio;
}

// Looks the finger up afresh on each call, because its place in the touch list can change as other
// fingers come and go. A result of −1 sends TouchPosition to the mouse.
int UIJoystick::GetTouchID() const {
    const auto& touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].fingerId == lastId) return static_cast<int>(i);
    }
    return -1;
}

void UIJoystick::Start() {
    if (!StickRect) {
        Log::Error("Please add the stick for joystick work!.");
        enabled(false);
        return;
    }
    SceneObject& root = transform().root().sceneObject();
    Canvas* canvas = root.GetComponent<Canvas>();
    if (!canvas) canvas = root.GetComponentInChildren<Canvas>(true);
    if (!canvas) {
        Log::Error("Required at lest one canvas for joystick work.!");
        enabled(false);
        return;
    }
    m_Canvas = Ref<Canvas>(canvas);
    DeathArea = CentreWorld();
    // The baseline that radio() compares the centre's present distance from the world origin with.
    diff = glm::length(DeathArea);
    if (Image* back = GetComponent<Image>()) {
        backImage = Ref<Image>(back);
        stickImage = Ref<Image>(StickRect->GetComponent<Image>());
        CrossFade(NormalColor, 0.1f);
    }
}

void UIJoystick::Update() {
    // Refreshed before the early return, because the axes and OnDrag measure from `DeathArea` even
    // while the stick is held.
    DeathArea = CentreWorld();
    if (!isFree) return;
    Transform& stick = StickRect->transform();
    const Vector3 moved =
        SmoothDamp(stick.position(), DeathArea, currentVelocity, smoothTime(), Time::deltaTime());
    stick.position(moved);
    // The spring closes in by ever smaller steps, so the last 0.1 units are snapped to end the
    // glide.
    if (glm::length(moved - DeathArea) < 0.1f) {
        stick.position(DeathArea);
        isFree = false;
    }
}

void UIJoystick::OnPointerDown(const PointerEventData& data) {
    if (lastId != kNoPointer) return;
    // Claimed before OnDrag, which ignores a pointer that is not the holder. Calling OnDrag here
    // moves the stick at the press itself, without waiting for a drag.
    lastId = data.pointerId;
    OnDrag(data);
    if (backImage) CrossFade(PressColor, Duration);
}

void UIJoystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId != lastId || !m_Canvas) return;
    isFree = false;
    const Vector3 p = TouchPosition(*m_Canvas, GetTouchID());
    const float reach = radio();
    const Vector2 flat(p.x - DeathArea.x, p.y - DeathArea.y);
    Transform& stick = StickRect->transform();
    if (glm::length(flat) < reach) {
        stick.position(p);
        return;
    }
    const Vector3 offset = p - DeathArea;
    const float length = glm::length(offset);
    // A near-zero offset has no usable direction; the zero vector avoids the division and leaves
    // the stick at the centre.
    const Vector3 direction = length < 0.00001f ? Vector3(0.0f) : offset / length;
    stick.position(DeathArea + direction * reach);
}

void UIJoystick::OnPointerUp(const PointerEventData& data) {
    isFree = true;
    // The glide starts from rest instead of with speed left from an earlier one.
    currentVelocity = Vector3(0.0f);
    if (data.pointerId != lastId) return;
    lastId = kNoPointer;
    if (backImage) CrossFade(NormalColor, Duration);
}

Vector3 UIJoystick::TouchPosition(const Canvas& _Canvas, int touchID) const {
    const auto& touches = Input::touches();
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pixel = touchID >= 0 && static_cast<std::size_t>(touchID) < touches.size()
                              ? touches[static_cast<std::size_t>(touchID)].position
                              : Vector2(mouse.x, mouse.y);
    switch (_Canvas.renderMode()) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            // On an overlay canvas world units are screen pixels, so the pixel serves as the world
            // point.
            return {pixel.x, pixel.y, 0.0f};
        case CanvasRenderMode::ScreenSpaceCamera: {
            const UIRect* rect = _Canvas.GetComponent<UIRect>();
            if (!rect) return Vector3(0.0f);
            const auto local =
                UIRect::ScreenPointToLocalPointInRectangle(*rect, pixel, _Canvas.worldCamera());
            if (!local) return Vector3(0.0f);
            return rect->transform().TransformPoint(Vector3(local->x, local->y, 0.0f));
        }
        default:
            return Vector3(0.0f);
    }
}

void UIJoystick::CrossFade(const Color& color, float duration) {
    // The tint, not the colour: the images keep their authored colours under the press look.
    for (const Ref<Image>& ref : {backImage, stickImage}) {
        Image* image = ref.get();
        if (!image) continue;
        const Color from = image->tint();
        Ref<Image> target = ref;
        // The tween runs from 0 to 1 and Lerp blends from the tint captured at the start, so a
        // fade begins at whatever is showing. The Ref is tested at each step because the image may
        // go before the tween ends.
        Tween::Float(0.0f, 1.0f, duration,
                     [target, from, color](float t) {
                         if (Image* live = target.get()) live->tint(Lerp(from, color, t));
                     })
            .SetIgnoreTimeScale(true)
            .SetTarget(*image);
    }
}

void UIJoystick::Reflect(TypeBuilder<UIJoystick>& type) {
    type.Field("Radio", &UIJoystick::Radio)
        .Field("SmoothTime", &UIJoystick::SmoothTime)
        .Field("NormalColor", &UIJoystick::NormalColor)
        .Field("PressColor", &UIJoystick::PressColor)
        .Field("Duration", &UIJoystick::Duration)
        .Field("StickRect", &UIJoystick::StickRect)
        .Field("CenterReference", &UIJoystick::CenterReference);
}

}  // namespace crusher
