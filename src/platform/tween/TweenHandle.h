#pragma once
// What Tween and Sequence handles share: a small value ({engine, slot, generation}) whose setters write
// into the pool. Once the tween has ended (or its scene has closed) the handle is stale and every setter
// does nothing, so keeping one around is always safe.

#include <type_traits>
#include <utility>

#include "tween/TweenEngine.h"

namespace crusher {

template <class Self>
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Running (or waiting out its delay): not yet completed, killed or ended with its target.
    bool IsActive() const {
        const TweenEngine* engine = TweenEngine::Find(id_.engine);
        return engine && engine->IsActive(id_);
    }

    // Seconds to wait before starting; start values are read when the wait is over.
    Self& SetDelay(float seconds) {
        return Do([&](TweenEngine& e) { e.SetDelay(id_, seconds); });
    }
    Self& SetEase(Ease ease) {
        return Do([&](TweenEngine& e) { e.SetEase(id_, ease); });
    }
    // `loops` passes in all (-1: without end); yo-yo plays every other pass backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](TweenEngine& e) { e.SetLoops(id_, loops, type); });
    }
    // Once per frame (the default) or once per physics step.
    Self& SetUpdate(TweenUpdate mode) {
        return Do([&](TweenEngine& e) { e.SetUpdate(id_, mode); });
    }
    Self& SetUpdate(TweenUpdate mode, bool ignoreTimeScale) {
        SetUpdate(mode);
        return SetIgnoreTimeScale(ignoreTimeScale);
    }
    // Advance by real time, unaffected by the game's time scale.
    Self& SetIgnoreTimeScale(bool ignore = true) {
        return Do([&](TweenEngine& e) { e.SetIgnoreTimeScale(id_, ignore); });
    }
    // What Tween::Kill and Tween::Complete find this tween by; the tween also ends quietly once it is gone.
    Self& SetTarget(const Object& target) {
        return Do([&](TweenEngine& e) { e.SetTarget(id_, target); });
    }
    Self& Pause() {
        return Do([&](TweenEngine& e) { e.SetPaused(id_, true); });
    }
    Self& Play() {
        return Do([&](TweenEngine& e) { e.SetPaused(id_, false); });
    }

    // Runs once when the tween ends by itself or is completed; never when it is killed or its target goes.
    template <class F>
    Self& OnComplete(F&& callback) {
        return Do([&](TweenEngine& e) { e.OnComplete(id_, std::forward<F>(callback)); });
    }
    // Runs after every update of the tween's value.
    template <class F>
    Self& OnUpdate(F&& callback) {
        return Do([&](TweenEngine& e) { e.OnUpdate(id_, std::forward<F>(callback)); });
    }

    // Stops the tween where it is, without its completion callback.
    void Kill() const {
        if (TweenEngine* engine = TweenEngine::Find(id_.engine)) engine->Kill(id_);
    }
    // Jumps to the end value and runs the completion callback.
    void Complete() const {
        if (TweenEngine* engine = TweenEngine::Find(id_.engine)) engine->Complete(id_);
    }

  protected:
    template <class F>
    Self& Do(F&& action) {
        if (TweenEngine* engine = TweenEngine::Find(id_.engine)) action(*engine);
        return static_cast<Self&>(*this);
    }

    TweenId id_;
};

}  // namespace crusher
