/*
 * Gives behaviours their default callbacks and ties routines and delayed calls to them. The
 * scene's scheduler runs both, with this behaviour's handle as owner, while routines_ only lists
 * the handles that StopAllRoutines has to stop. Delayed calls are not in that list and are
 * cancelled separately by CancelInvoke.
 */
#include "core/Behaviour.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"

namespace crusher {

Behaviour::~Behaviour() = default;

// The defaults record that a type does not override them, so the frame loop skips it from then on.
void Behaviour::Update() {
    wantsUpdate_ = false;
}
void Behaviour::FixedUpdate() {
    wantsFixedUpdate_ = false;
}
void Behaviour::LateUpdate() {
    wantsLateUpdate_ = false;
}
void Behaviour::OnTriggerStay(Collider&) {
    wantsTriggerStay_ = false;
}
void Behaviour::OnTriggerEnter(Collider&) {
    wantsTriggerEnter_ = false;
}
void Behaviour::OnTriggerExit(Collider&) {
    wantsTriggerExit_ = false;
}
void Behaviour::OnApplicationPause(bool) {}
void Behaviour::OnLowMemory() {}

// Only the object has to be active: a disabled behaviour can still start routines.
RoutineHandle Behaviour::StartRoutine(TimedRoutine routine) {
    if (!sceneObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object '" + sceneObject().name() +
                   "' is inactive");
        return {};
    }
    auto& scheduler = scene().routines();
    // Keep the list short: forget routines that have ended.
    if (routines_.size() >= 8) {
        // Eight is no limit: if all are still running, the list grows to nine.
        std::erase_if(routines_, [&](RoutineHandle h) { return !scheduler.IsRunning(h); });
    }
    const RoutineHandle handle = scheduler.Start(std::move(routine), this->handle());
    // A routine that is no longer running once Start returns is not listed.
    if (scheduler.IsRunning(handle)) routines_.push_back(handle);
    return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    scene().routines().Stop(handle);
    std::erase(routines_, handle);
}

void Behaviour::StopAllRoutines() {
    std::vector<RoutineHandle> routines;
    // The list is emptied first, so changes to routines_ during a stop cannot disturb the loop.
    routines.swap(routines_);
    auto& scheduler = scene().routines();
    for (RoutineHandle handle : routines) scheduler.Stop(handle);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // Looked up now rather than after the delay, so a wrong name is reported at the call.
    const MethodInfo* info = TypeRegistry::Instance().FindMethod(typeid(*this), method);
    if (!info) {
        Log::Error("Invoke: " + TypeRegistry::Instance().NameOf(typeid(*this)) + " has no method named '" +
                   std::string(method) + "'");
        return;
    }
    scene().routines().Schedule(handle(), delay, [self = Ref<Behaviour>(this), info] {
        if (Behaviour* target = self.get()) info->invoke(*target);
    });
}

void Behaviour::CancelInvoke() {
    scene().routines().CancelScheduled(handle());
}

}  // namespace crusher
