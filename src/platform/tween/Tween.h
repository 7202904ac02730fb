#pragma once
// The tween library's front: factories that read like the design's sentences, and stopping or
// completing every tween of a target.
//
//   Tween::MoveY(label.transform(), y + 0.3f, 0.5f).OnComplete([ref] { if (ref) Destroy(*ref); });
//   Tween::Jump(transform, end, 0.6f, 1, launchSpeed).OnComplete([this] { Land(); });
//   Tween::Rotate(transform, {0, 90, 270}, 0.5f);     // the shortest way
//   Tween::Fade(label, 0.0f, 0.25f).SetDelay(0.25f);
//   Tween::Float(0.0f, 0.1f, 0.5f, [this](float t) { SetForce(t); });
//   Tween::Kill(transform);                            // stops them where they are, no completion
//
// Every tween starts with the scene's default ease (out-quad), scaled time and frame updates. Start
// values are read when a tween starts, after its delay. Positions and rotations are in world space
// unless the name says Local; scales are local.

#include <memory>
#include <string_view>

#include "core/MathTypes.h"
#include "tween/TweenHandle.h"

namespace crusher {

class AlphaGroup;
class Image;
class Material;
class TextLabel;
class Transform;
class UIRect;

class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}

    // ---- transforms ----
    static Tween Move(Transform& transform, const Vector3& end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    // x and z travel straight to `end`; y follows the straight line plus `hops` hops `power` high.
    // Lands exactly on `end`.
    static Tween Jump(Transform& transform, const Vector3& end, float power, int hops, float duration);
    // To a world rotation given as Euler degrees, the shortest way.
    static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration);
    static Tween Scale(Transform& transform, const Vector3& end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);

    // ---- UI ----
    static Tween AnchorPos(UIRect& rect, const Vector2& end, float duration);
    static Tween AnchorPosX(UIRect& rect, float end, float duration);
    static Tween AnchorPosY(UIRect& rect, float end, float duration);
    static Tween Color(TextLabel& label, const crusher::Color& end, float duration);
    static Tween Color(Image& image, const crusher::Color& end, float duration);
    // Alpha only: the other channels keep whatever they are while the fade runs.
    static Tween Fade(TextLabel& label, float alpha, float duration);
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Fade(AlphaGroup& group, float alpha, float duration);

    // ---- materials (held weakly: the tween ends quietly once the material is gone) ----
    static Tween Color(const std::shared_ptr<Material>& material, const crusher::Color& end, float duration,
                       std::string_view property = "_Color");
    static Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration,
                      std::string_view property = "_Color");

    // ---- plain values, in the current scene ----
    template <class F>
    static Tween Float(float from, float to, float duration, F&& onValue) {
        Tween tween = Float(from, to, duration);
        TweenEngine* engine = TweenEngine::Find(tween.id().engine);
        if (engine) engine->OnValue(tween.id(), std::forward<F>(onValue));
        return tween;
    }
    static Tween Float(float from, float to, float duration);

    // ---- by target ----
    using TweenHandle::Complete;
    using TweenHandle::Kill;
    // Stops every tween of `target` where it is, without completion callbacks: tweens whose target is
    // `target`, and, for a scene object, the tweens of its components. Returns how many.
    static int Kill(const Object& target);
    static int Kill(const Material& material);
    // Sends every tween of `target` to its end value and runs its completion callback.
    static int Complete(const Object& target);

    // Whether tweens created from now on in the current scene ignore the time scale (capture aids).
    static bool defaultIgnoreTimeScale();
    static void defaultIgnoreTimeScale(bool value);
};

}  // namespace crusher
