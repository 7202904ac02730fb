/*
 * Connects a tween's stored numbers to the objects they animate. Linking records handles and a
 * kind for the subject and an optional separate target, starting reads the current value into
 * `hot.from`, and applying blends `hot.from` with `hot.to` and writes the result back. No object
 * pointer is kept between calls: each start and apply resolves the links again and returns false
 * once something they name is gone. Rotation tweens need `hot.to` filled in before they start,
 * because their start value is adjusted to it.
 */
#include "tween/TweenTargets.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "ui/AlphaGroup.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {

// The kind decides which static cast `Resolve` may make. `kNoLink` makes the liveness checks skip
// the link, and `kOtherLink` is judged by its handle alone.
enum LinkKind : std::uint8_t { kNoLink, kComponentLink, kSceneObjectLink, kOtherLink };

// Returns the link kind and sets `owner` to the scene object behind it: a component's scene
// object, or the scene object itself. Anything else clears `owner`, so relinking leaves no earlier
// owner behind.
std::uint8_t Classify(const Object& object, HandleId& owner) {
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        owner = component->sceneObject().handle();
        return kComponentLink;
    }
    if (dynamic_cast<const SceneObject*>(&object)) {
        owner = object.handle();
        return kSceneObjectLink;
    }
    owner = {};
    return kOtherLink;
}

// An object whose scene object is being destroyed counts as gone even while its handle still
// resolves, so tweens stop writing to it during teardown.
Object* Resolve(HandleId id, std::uint8_t kind) {
    Object* object = HandleTable::Resolve(id);
    if (!object) return nullptr;
    // Static casts are safe here: the kind was found by dynamic_cast when the link was made, and the
    // generation check above guarantees it is still that object.
    if (kind == kComponentLink && static_cast<Component*>(object)->sceneObject().isDestroying())
        return nullptr;
    if (kind == kSceneObjectLink && static_cast<SceneObject*>(object)->isDestroying()) return nullptr;
    return object;
}

// The subject, resolved once; nullptr when it or a separate target is gone.
template <class T>
T* SubjectOf(const TweenCold& links) {
    Object* subject = Resolve(links.subject, links.subjectKind);
    if (!subject) return nullptr;
    // By default the target is the subject, which has just been resolved, so only a separate
    // target costs a second lookup.
    if (links.targetKind != kNoLink && links.target != links.subject &&
        !Resolve(links.target, links.targetKind)) {
        return nullptr;
    }
    // The cast is unchecked: `T` must be the type that was linked for this tween kind.
    return static_cast<T*>(subject);
}

// This weighted form gives exactly `from` at 0 and `to` at 1. `t` is not clamped, so an ease may
// overshoot: from 10 to 20 at 1.1 gives -1 + 22 = 21.
Vector4 Lerp(const Vector4& from, const Vector4& to, float t) {
    return from * (1.0f - t) + to * t;
}

// Bit i of the mask selects component i: mask 5 on a three-component vector replaces x and z and
// keeps the current y.
template <class V>
V Masked(V current, const Vector4& value, std::uint8_t mask) {
    for (int i = 0; i < V::length(); ++i) {
        if (mask & (1u << i)) current[i] = value[i];
    }
    return current;
}

// Bits 1, 2, 4 and 8 stand for r, g, b and a, so mask 8 changes alpha and leaves the tint as it
// currently is.
Color Masked(Color current, const Vector4& value, std::uint8_t mask) {
    if (mask & 1u) current.r = value.x;
    if (mask & 2u) current.g = value.y;
    if (mask & 4u) current.b = value.z;
    if (mask & 8u) current.a = value.w;
    return current;
}

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vector4 ToVector(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The constructor takes w first, while the vector form stores it last; the two conversions must
// keep mirroring each other.
Quaternion ToQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}

// The start rotation, on the same side as the end, so the slerp takes the shortest way.
Vector4 ShortestFrom(const Quaternion& from, const Vector4& to) {
    // A quaternion and its negation are the same rotation, so flipping the start changes nothing
    // visible. The end is left alone, so the last write is still exactly `hot.to`.
    return glm::dot(from, ToQuaternion(to)) < 0.0f ? ToVector(-from) : ToVector(from);
}

Quaternion Slerp(const TweenHot& hot, float eased) {
    // The two ends are written as stored, free of slerp and normalize rounding.
    if (eased == 0.0f) return ToQuaternion(hot.from);
    if (eased == 1.0f) return ToQuaternion(hot.to);
    return glm::normalize(glm::slerp(ToQuaternion(hot.from), ToQuaternion(hot.to), eased));
}

// Straight travel from start to end, plus `hops` parabolic hops of `height` above that line; at 1 the
// hop term is exactly 0, so the jump lands on its end point.
Vector3 JumpPoint(const TweenHot& hot, float eased) {
    Vector3 point = Vector3(hot.from) * (1.0f - eased) + Vector3(hot.to) * eased;
    // Jumps keep their height and hop count in the unused w components, which the Vector3
    // conversions above drop.
    const float height = hot.from.w;
    const float hops = hot.to.w;
    if (hops > 0.0f && height != 0.0f) {
        // With 2 hops of height 3, eased 0.25 gives phase 0.5, k 0.5 and a lift of 3 * 4 * 0.25 =
        // 3, the peak. At eased 0.5, k is 0 and the point touches the line between hops.
        const float phase = eased * hops;
        const float k = phase - std::floor(phase);
        point.y += height * 4.0f * k * (1.0f - k);
    }
    return point;
}

}  // namespace

// Also resets the target to the subject, so a separate target has to be linked afterwards or it is
// lost.
void TweenTargets::LinkSubject(TweenCold& links, const Object& subject) {
    links.subject = subject.handle();
    links.subjectKind = Classify(subject, links.owner);
    links.target = links.subject;
    links.targetKind = links.subjectKind;
}

// The owner now follows the target, while the subject link stays, so both must remain alive for
// the tween to go on.
void TweenTargets::LinkTarget(TweenCold& links, const Object& target) {
    links.target = target.handle();
    links.targetKind = Classify(target, links.owner);
}

// Links that were never made are skipped, so a tween with none of them always counts as alive.
bool TweenTargets::Alive(const TweenCold& links) {
    if (links.subjectKind != kNoLink && !Resolve(links.subject, links.subjectKind)) return false;
    if (links.targetKind != kNoLink && !(links.target == links.subject) &&
        !Resolve(links.target, links.targetKind)) {
        return false;
    }
    // An empty weak pointer also reports expired, so the key tells a tween without a material from
    // one whose material is gone.
    if (links.materialKey && links.material.expired()) return false;
    return true;
}

// On failure `hot.from` stays untouched. Float and sequence tweens have no start value to read, so
// only their links are checked.
bool TweenTargets::Start(TweenHot& hot, const TweenCold& links) {
    switch (hot.kind) {
        case TweenKind::Float:
        case TweenKind::Sequence:
            return Alive(links);
        case TweenKind::Position:
        case TweenKind::Jump: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            // The w component is carried over because a jump's height is already stored there.
            hot.from = Vector4(t->position(), hot.from.w);
            return true;
        }
        case TweenKind::LocalPosition: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            hot.from = Vector4(t->localPosition(), 0.0f);
            return true;
        }
        case TweenKind::Rotation: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            hot.from = ShortestFrom(t->rotation(), hot.to);
            return true;
        }
        case TweenKind::LocalRotation: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            hot.from = ShortestFrom(t->localRotation(), hot.to);
            return true;
        }
        case TweenKind::Scale: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            hot.from = Vector4(t->localScale(), 0.0f);
            return true;
        }
        case TweenKind::AnchoredPosition: {
            auto* rect = SubjectOf<UIRect>(links);
            if (!rect) return false;
            hot.from = Vector4(rect->anchoredPosition(), 0.0f, 0.0f);
            return true;
        }
        case TweenKind::LabelColor: {
            auto* label = SubjectOf<TextLabel>(links);
            if (!label) return false;
            hot.from = ToVector(label->color());
            return true;
        }
        case TweenKind::ImageColor: {
            auto* image = SubjectOf<Image>(links);
            if (!image) return false;
            hot.from = ToVector(image->color());
            return true;
        }
        case TweenKind::MaterialColor: {
            // The lock keeps the material alive until this case ends; the tween itself holds no
            // ownership of it.
            auto material = Alive(links) ? links.material.lock() : nullptr;
            if (!material) return false;
            hot.from = ToVector(material->GetColor(links.property));
            return true;
        }
        case TweenKind::GroupAlpha: {
            auto* group = SubjectOf<AlphaGroup>(links);
            if (!group) return false;
            hot.from.x = group->alpha();
            return true;
        }
    }
    return false;
}

// Each write is computed from the fixed start and end, not from the previous write, so a sequence
// can move a child backwards or repeat a position without drift.
bool TweenTargets::Apply(const TweenHot& hot, const TweenCold& links, float eased) {
    const std::uint8_t mask = hot.mask;
    const bool whole = mask == kAllComponents;
    switch (hot.kind) {
        case TweenKind::Float:
        case TweenKind::Sequence:
            return Alive(links);
        case TweenKind::Position: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            const Vector4 value = Lerp(hot.from, hot.to, eased);
            // A partial mask rereads the current position on every write, so other code or another
            // tween can drive the remaining axes meanwhile.
            t->position(whole ? Vector3(value) : Masked(t->position(), value, mask));
            return true;
        }
        case TweenKind::LocalPosition: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            const Vector4 value = Lerp(hot.from, hot.to, eased);
            t->localPosition(whole ? Vector3(value) : Masked(t->localPosition(), value, mask));
            return true;
        }
        case TweenKind::Jump: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            // Jumps ignore the mask and write all three axes.
            t->position(JumpPoint(hot, eased));
            return true;
        }
        case TweenKind::Rotation: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            t->rotation(Slerp(hot, eased));
            return true;
        }
        case TweenKind::LocalRotation: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            t->localRotation(Slerp(hot, eased));
            return true;
        }
        case TweenKind::Scale: {
            auto* t = SubjectOf<Transform>(links);
            if (!t) return false;
            const Vector4 value = Lerp(hot.from, hot.to, eased);
            t->localScale(whole ? Vector3(value) : Masked(t->localScale(), value, mask));
            return true;
        }
        case TweenKind::AnchoredPosition: {
            auto* rect = SubjectOf<UIRect>(links);
            if (!rect) return false;
            const Vector4 value = Lerp(hot.from, hot.to, eased);
            rect->anchoredPosition(Masked(rect->anchoredPosition(), value, mask));
            return true;
        }
        case TweenKind::LabelColor: {
            auto* label = SubjectOf<TextLabel>(links);
            if (!label) return false;
            label->color(Masked(label->color(), Lerp(hot.from, hot.to, eased), mask));
            return true;
        }
        case TweenKind::ImageColor: {
            auto* image = SubjectOf<Image>(links);
            if (!image) return false;
            image->color(Masked(image->color(), Lerp(hot.from, hot.to, eased), mask));
            return true;
        }
        case TweenKind::MaterialColor: {
            auto material = Alive(links) ? links.material.lock() : nullptr;
            if (!material) return false;
            // With a whole mask the blank colour is fully replaced, so the property need not be
            // read first.
            const Color current = whole ? Color() : material->GetColor(links.property);
            material->SetColor(links.property, Masked(current, Lerp(hot.from, hot.to, eased), mask));
            return true;
        }
        case TweenKind::GroupAlpha: {
            auto* group = SubjectOf<AlphaGroup>(links);
            if (!group) return false;
            // Alpha lives in x alone; the mask plays no part.
            group->alpha(hot.from.x * (1.0f - eased) + hot.to.x * eased);
            return true;
        }
    }
    return false;
}

}  // namespace crusher
