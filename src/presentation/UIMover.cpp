/*
 * Fly starts a routine with two modes. Single mode sends this element or one copy through
 * MoveObject, whose completion raises OnComplete. Otherwise the routine launches
 * `totalObjectCount` copies at intervals, each destroyed on landing, and raises OnComplete once
 * itself after a timed wait.
 */
#include "presentation/UIMover.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "presentation/ObjectCopier.h"
#include "tween/Tween.h"
#include "ui/UIRect.h"

namespace crusher {

void UIMover::Fly() {
    FlyRoutine(Ref<UIMover>(this));
}

SceneObject& UIMover::MakeCopy() {
    // The predicate picks out UIMover components, the ones the copy goes without.
    return ObjectCopier::Copy(sceneObject(), &transform(),
                              [](const Component& c) { return dynamic_cast<const UIMover*>(&c) != nullptr; });
}

void UIMover::MoveObject(SceneObject& movingObject) {
    Tween::Kill(movingObject);
    Ref<SceneObject> moving(movingObject);
    Ref<UIMover> self(this);
    // The target's position is read once, at launch, so a target that moves later is not followed.
    Tween::Move(movingObject.transform(), targetRect->transform().position(), flyDuration)
        .SetEase(moveEase)
        .OnComplete([self, moving] {
            UIMover* mover = self.get();
            if (!mover) return;
            if (mover->destroyCloneAfterComplete && moving) Destroy(*moving);
            // With several copies this would fire at every landing, so there the event is left to
            // FlyRoutine.
            if (mover->isSingleMode) mover->OnComplete.Invoke();
        });
}

AsyncRoutine UIMover::FlyRoutine(Ref<UIMover> self) {
    if (self->isSingleMode) {
        self->MoveObject(self->cloneThisObject ? self->MakeCopy() : self->sceneObject());
        co_return;
    }
    self->destroyCloneAfterComplete = true;
    for (int i = 1; i <= self->totalObjectCount; ++i) {
        SceneObject& copy = self->MakeCopy();
        // Out from under this element, so the copies do not ride along if it moves or hides.
        copy.transform().SetParent(self->transform().parent(), true);
        self->MoveObject(copy);
        co_await WaitForSeconds{self->delayBetweenToMove};
    }
    // The extra delay puts the event after the last landing. With the defaults, copies leave at 0
    // and 0.2 s, the loop ends at 0.4 s, the last copy lands at 2.2 s and the event comes at about
    // 2.6 s.
    co_await WaitForSeconds{self->flyDuration + self->delayBetweenToMove};
    self->OnComplete.Invoke();
}

void UIMover::Reflect(TypeBuilder<UIMover>& type) {
    type.Field("flyDuration", &UIMover::flyDuration)
        .Field("targetRect", &UIMover::targetRect)
        .Field("moveEase", &UIMover::moveEase)
        .Field("OnComplete", &UIMover::OnComplete)
        .Field("isSingleMode", &UIMover::isSingleMode)
        .Field("cloneThisObject", &UIMover::cloneThisObject)
        .Field("destroyCloneAfterComplete", &UIMover::destroyCloneAfterComplete)
        .Field("totalObjectCount", &UIMover::totalObjectCount)
        .Field("delayBetweenToMove", &UIMover::delayBetweenToMove)
        .Method("Fly", &UIMover::Fly);
}

}  // namespace crusher
