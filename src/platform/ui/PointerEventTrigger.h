#pragma once
// Raises scene-bound events for the pointer on its element: a play area that speeds time up on a tap,
// or a control that reacts to being held. Bound in files like any event:
//   {"type": "PointerEventTrigger", "onClick": [{"target": {"ref": "speeder"}, "method": "OnSpeederClick"}]}

#include "core/Component.h"
#include "core/Event.h"
#include "ui/PointerEvents.h"

namespace crusher {

template <class T>
class TypeBuilder;

class PointerEventTrigger : public Component,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public PointerClickHandler {
  public:
    Event onPointerDown;
    Event onPointerUp;
    Event onClick;

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onClick.Invoke(); }

    static void Reflect(TypeBuilder<PointerEventTrigger>& type);
};

}  // namespace crusher
