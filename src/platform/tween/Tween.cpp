/*
 * Turns calls such as MoveX or Fade into records in a scene's TweenEngine and hands back light id
 * handles. The factories reduce their arguments to a kind, an end vector and a component mask;
 * shared helpers then create the slot, fill it and link what it writes. Nothing is animated here:
 * the engine reads start values and writes results when it steps. Component tweens live in their
 * component's scene, while material and plain value tweens live in the current one, and the calls
 * that stop or complete by target search a single engine by the same rule.
 */
#include "tween/Tween.h"

#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "ui/AlphaGroup.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {

// Bit i selects component i, as in TweenHot::mask; 8 is the fourth component, w of a vector or a
// of a colour.
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kAlpha = 8;

TweenEngine& EngineOf(const Component& component) {
    return component.scene().tweens();
}

// Picks the engine whose tweens Kill and Complete search. It must agree with where Make files
// them, so components and scene objects resolve to their own scene; other objects fall back to the
// current scene.
TweenEngine& EngineOf(const Object& object) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) return EngineOf(*component);
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object))
        return sceneObject->scene().tweens();
    return Scene::Current().tweens();
}

// A tween of `subject` towards `to`, writing the components in `mask`.
Tween Make(Component& subject, TweenKind kind, const Vector4& to, std::uint8_t mask, float duration) {
    TweenEngine& engine = EngineOf(subject);
    const TweenId id = engine.Create(kind, duration);
    // Not null, because the id is fresh and unstarted. The pointer goes into the engine's pool,
    // which another Create may grow and move, so finish with it before creating more tweens.
    TweenHot* hot = engine.Setup(id);
    hot->to = to;
    hot->mask = mask;
    // Also flags the tween as checking its target, so it ends quietly once the subject is gone.
    engine.SetSubject(id, subject);
    return Tween(id);
}

// Axis 2 with end 5 gives to = (0, 0, 5, 0) and mask 1 << 2 = 4, which is kZ; the zeros are
// placeholders that the mask keeps from being written.
Tween MakeAxis(Transform& transform, TweenKind kind, int axis, float end, float duration) {
    Vector4 to(0.0f);
    to[axis] = end;
    return Make(transform, kind, to, static_cast<std::uint8_t>(1u << axis), duration);
}

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Tween MakeMaterial(const std::shared_ptr<Material>& material, const Vector4& to, std::uint8_t mask,
                   float duration, std::string_view property) {
    TweenEngine& engine = Scene::Current().tweens();
    const TweenId id = engine.Create(TweenKind::MaterialColor, duration);
    TweenHot* hot = engine.Setup(id);
    hot->to = to;
    hot->mask = mask;
    if (material) {
        engine.SetMaterial(id, material, property);
    } else {
        // Killing raises the slot's generation, so the returned id is already stale and the
        // engine's setters ignore it; callers can still chain on the handle.
        engine.Kill(id);  // nothing to animate
    }
    return Tween(id);
}

}  // namespace

Tween Tween::Move(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenKind::Position, Vector4(end, 0.0f), kX | kY | kZ, duration);
}
Tween Tween::MoveX(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::Position, 0, end, duration);
}
Tween Tween::MoveY(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::Position, 1, end, duration);
}
Tween Tween::MoveZ(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::Position, 2, end, duration);
}
Tween Tween::LocalMove(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenKind::LocalPosition, Vector4(end, 0.0f), kX | kY | kZ, duration);
}
Tween Tween::LocalMoveX(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::LocalPosition, 0, end, duration);
}
Tween Tween::LocalMoveY(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::LocalPosition, 1, end, duration);
}
Tween Tween::LocalMoveZ(Transform& transform, float end, float duration) {
    return MakeAxis(transform, TweenKind::LocalPosition, 2, end, duration);
}

// Two hops of height 0.6 are stored as to.w = 2 and from.w = 0.6. A negative hop count becomes 0.
Tween Tween::Jump(Transform& transform, const Vector3& end, float power, int hops, float duration) {
    Tween tween = Make(transform, TweenKind::Jump, Vector4(end, static_cast<float>(hops > 0 ? hops : 0)),
                       kAllComponents, duration);
    TweenEngine& engine = EngineOf(transform);
    // Setup still succeeds here because a tween starts only when the engine steps or completes it,
    // not on creation.
    engine.Setup(tween.id())->from.w = power;
    return tween;
}

// Uses the full mask since a quaternion's four parts only mean a rotation together; single axes
// cannot be masked out.
Tween Tween::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    return Make(transform, TweenKind::Rotation, {q.x, q.y, q.z, q.w}, kAllComponents, duration);
}
Tween Tween::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    return Make(transform, TweenKind::LocalRotation, {q.x, q.y, q.z, q.w}, kAllComponents, duration);
}

Tween Tween::Scale(Transform& transform, const Vector3& end, float duration) {
    return Make(transform, TweenKind::Scale, Vector4(end, 0.0f), kX | kY | kZ, duration);
}
Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end), duration);
}

Tween Tween::AnchorPos(UIRect& rect, const Vector2& end, float duration) {
    return Make(rect, TweenKind::AnchoredPosition, Vector4(end, 0.0f, 0.0f), kX | kY, duration);
}
Tween Tween::AnchorPosX(UIRect& rect, float end, float duration) {
    return Make(rect, TweenKind::AnchoredPosition, Vector4(end, 0.0f, 0.0f, 0.0f), kX, duration);
}
Tween Tween::AnchorPosY(UIRect& rect, float end, float duration) {
    return Make(rect, TweenKind::AnchoredPosition, Vector4(0.0f, end, 0.0f, 0.0f), kY, duration);
}

Tween Tween::Color(TextLabel& label, const crusher::Color& end, float duration) {
    return Make(label, TweenKind::LabelColor, ToVector(end), kAllComponents, duration);
}
Tween Tween::Color(Image& image, const crusher::Color& end, float duration) {
    return Make(image, TweenKind::ImageColor, ToVector(end), kAllComponents, duration);
}
Tween Tween::Fade(TextLabel& label, float alpha, float duration) {
    return Make(label, TweenKind::LabelColor, Vector4(0.0f, 0.0f, 0.0f, alpha), kAlpha, duration);
}
Tween Tween::Fade(Image& image, float alpha, float duration) {
    return Make(image, TweenKind::ImageColor, Vector4(0.0f, 0.0f, 0.0f, alpha), kAlpha, duration);
}
// A group has a single value, so its alpha travels in x under kX, unlike the label and image
// fades, which use w under kAlpha.
Tween Tween::Fade(AlphaGroup& group, float alpha, float duration) {
    return Make(group, TweenKind::GroupAlpha, Vector4(alpha, 0.0f, 0.0f, 0.0f), kX, duration);
}

Tween Tween::Color(const std::shared_ptr<Material>& material, const crusher::Color& end, float duration,
                   std::string_view property) {
    return MakeMaterial(material, ToVector(end), kAllComponents, duration, property);
}
Tween Tween::Fade(const std::shared_ptr<Material>& material, float alpha, float duration,
                  std::string_view property) {
    return MakeMaterial(material, Vector4(0.0f, 0.0f, 0.0f, alpha), kAlpha, duration, property);
}

// The start value is known now, so it is stored at once. With no subject linked, Kill by target
// can find this tween only after a target has been set on it.
Tween Tween::Float(float from, float to, float duration) {
    TweenEngine& engine = Scene::Current().tweens();
    const TweenId id = engine.Create(TweenKind::Float, duration);
    TweenHot* hot = engine.Setup(id);
    hot->from.x = from;
    hot->to.x = to;
    return Tween(id);
}

int Tween::Kill(const Object& target) {
    return EngineOf(target).KillTarget(target);
}
// Matches by the material's address, and only among tweens of the scene that is current at this
// call.
int Tween::Kill(const Material& material) {
    return Scene::Current().tweens().KillMaterial(material);
}
// Matches are gathered before any is completed, and those ended by an earlier completion callback
// are skipped and not counted. An endless tween finishes at the end of its current pass.
int Tween::Complete(const Object& target) {
    return EngineOf(target).CompleteTarget(target);
}

bool Tween::defaultIgnoreTimeScale() {
    return Scene::Current().tweens().defaultIgnoreTimeScale();
}
// Create reads this default once per tween, so tweens that already exist keep their setting.
void Tween::defaultIgnoreTimeScale(bool value) {
    Scene::Current().tweens().defaultIgnoreTimeScale(value);
}

}  // namespace crusher
