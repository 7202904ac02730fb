#pragma once
// Base of the game's behaviours: adds the per-frame, per-step, trigger and application callbacks to a
// component, and owns timed routines and scheduled calls. Override only the callbacks you need.

#include <string_view>
#include <vector>

#include "core/Component.h"
#include "time/RoutineScheduler.h"
#include "time/Time.h"
#include "time/TimedRoutine.h"

namespace crusher {

class Collider;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    // Every frame, after the physics steps.
    virtual void Update();
    // Every physics step, before the world steps.
    virtual void FixedUpdate();
    // Every frame, after tweens advanced (cameras follow here).
    virtual void LateUpdate();
    // Trigger volumes: a collider of this object (or of a body below it) and `other` began, went on or
    // stopped touching, where one of them is a trigger.
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnApplicationPause(bool paused);
    virtual void OnLowMemory();

    // Starts a routine owned by this behaviour; it stops when the object is deactivated or destroyed.
    // Starting on an inactive object is refused with an error line, returning a stale handle.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the method registered under `method` after `delay` seconds of scaled time. The most derived
    // registration of that name runs; the call is dropped if this behaviour is gone by then.
    void Invoke(std::string_view method, float delay);
    void CancelInvoke();

    // Whether this type overrides the callbacks (learned the first time the default runs).
    bool wantsUpdate() const { return wantsUpdate_; }
    bool wantsFixedUpdate() const { return wantsFixedUpdate_; }
    bool wantsLateUpdate() const { return wantsLateUpdate_; }
    bool wantsTriggerEnter() const { return wantsTriggerEnter_; }
    bool wantsTriggerStay() const { return wantsTriggerStay_; }
    bool wantsTriggerExit() const { return wantsTriggerExit_; }

  private:
    friend class Scene;
    std::vector<RoutineHandle> routines_;
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsTriggerEnter_ = true;
    bool wantsTriggerStay_ = true;
    bool wantsTriggerExit_ = true;
};

}  // namespace crusher
