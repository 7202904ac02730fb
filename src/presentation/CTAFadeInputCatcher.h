#pragma once
// A key that fades a call-to-action overlay out, and in again on the next press: for recording the same
// scene with and without its prompt.

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "input/KeyCode.h"

namespace crusher {

template <class T>
class TypeBuilder;
class AlphaGroup;

class CTAFadeInputCatcher : public Behaviour {
  public:
    float duration = 0.5f;
    KeyCode fadeOutKey = KeyCode::F;
    // The alpha group on the first child, found on creation.
    Ref<AlphaGroup> canvasGroup;

    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<CTAFadeInputCatcher>& type);
};

}  // namespace crusher
