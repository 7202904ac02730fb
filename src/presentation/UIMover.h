#pragma once
// Flies a UI element, or copies of it, to a target element and raises OnComplete when the flying is
// done: an icon that travels to the wallet, a burst of coins. Fly() is meant for scene events (a button).

#include "core/Behaviour.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "tween/Ease.h"

namespace crusher {

template <class T>
class TypeBuilder;
class UIRect;

class UIMover : public Behaviour {
  public:
    float flyDuration = 2.0f;
    Ref<UIRect> targetRect;
    Ease moveEase = Ease::OutCubic;
    Event OnComplete;
    bool isSingleMode = true;
    bool cloneThisObject = false;
    bool destroyCloneAfterComplete = false;
    int totalObjectCount = 2;
    float delayBetweenToMove = 0.2f;

    // Starts the flying and returns at once.
    void Fly();

    static void Reflect(TypeBuilder<UIMover>& type);

  private:
    AsyncRoutine FlyRoutine(Ref<UIMover> self);
    void MoveObject(SceneObject& movingObject);
    // A copy of this element as its child, at its world pose, without a mover of its own.
    SceneObject& MakeCopy();
};

}  // namespace crusher
