#pragma once
// A timeline of tweens played as one: children are appended one after another, joined to run beside
// the previous one, or inserted at a time. The sequence has its own delay, ease (over the whole pass,
// linear by default), loops and callbacks; its children's own settings shape each child's part.
//
//   Sequence::Create()
//       .Append(Tween::AnchorPos(hand, first, 0.2f))
//       .Append(Tween::AnchorPos(hand, second, 0.2f))
//       .SetEase(Ease::InSine)
//       .SetLoops(-1, LoopType::Yoyo)
//       .SetTarget(hand);
//
// Children are added before the sequence starts (the frame after it is made); a child plays once, and
// Kill and Complete by target reach the sequence only through its own target.

#include "tween/TweenHandle.h"

namespace crusher {

class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}

    // A new, empty sequence in the current scene.
    static Sequence Create();

    // Adds `tween` at the end of the sequence.
    template <class T>
    Sequence& Append(const TweenHandle<T>& tween) {
        return Do([&](TweenEngine& e) { e.Append(id_, tween.id()); });
    }
    // Adds `tween` to start together with the previously added one.
    template <class T>
    Sequence& Join(const TweenHandle<T>& tween) {
        return Do([&](TweenEngine& e) { e.Join(id_, tween.id()); });
    }
    // Adds `tween` to start `time` seconds into the sequence.
    template <class T>
    Sequence& Insert(float time, const TweenHandle<T>& tween) {
        return Do([&](TweenEngine& e) { e.Insert(id_, time, tween.id()); });
    }
    Sequence& AppendInterval(float seconds) {
        return Do([&](TweenEngine& e) { e.AppendInterval(id_, seconds); });
    }
};

}  // namespace crusher
