#pragma once
// Shrinks a control a little while it is pressed and brings it back on release; re-enabling snaps it
// to its resting scale.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "ui/PointerEvents.h"

namespace crusher {

class UIRect;

class ButtonPopAnim : public Behaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    static constexpr float kDuration = 0.15f;

    // The resting scale becomes the current one; for elements that rescale the control.
    void ResetScaleToDefault();

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    static void Reflect(TypeBuilder<ButtonPopAnim>& type);

    Ref<UIRect> thisRect;
    Vector3 scaleDefault{1.0f};
    Ref<Transform> target;
    bool isScaleForcedToOne = false;
};

}  // namespace crusher
