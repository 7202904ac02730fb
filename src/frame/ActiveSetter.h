#pragma once
// Shows a control as enabled or dimmed: its button's interactable flag, its image's tint and hit-test,
// its press animation and its text colour follow one state.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Button;
class Image;
class TextLabel;
class ButtonPopAnim;

class ActiveSetter : public Behaviour {
  public:
    void SetState(bool willOpen);

    static void Reflect(TypeBuilder<ActiveSetter>& type);

    Ref<Button> button;
    Ref<Image> image;
    Ref<ButtonPopAnim> pop;
    Ref<TextLabel> text;
    Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace crusher
