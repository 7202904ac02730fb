#pragma once
// A UI button: raises onClick when pressed and released over it while interactable, and tints its
// target graphic for the normal, pressed and disabled states. A button that is not interactable still
// takes the pointer (nothing beneath it is pressed through it) but does not click.

#include "core/Component.h"
#include "core/EnumTraits.h"
#include "core/Event.h"
#include "core/MathTypes.h"
#include "core/Ref.h"
#include "ui/PointerEvents.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Graphic;

enum class ButtonTransition { None, ColorTint };

template <>
struct EnumTraits<ButtonTransition> {
    static constexpr std::array entries = {std::pair{ButtonTransition::None, "None"},
                                           std::pair{ButtonTransition::ColorTint, "ColorTint"}};
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    Event onClick;

    bool interactable() const { return interactable_; }
    void interactable(bool value);
    // Interactable, enabled on an active object, and every alpha group above lets it interact.
    bool IsInteractable() const;
    // Raises onClick as a press and release would; false (and nothing raised) when not interactable.
    bool Click();

    // The graphic the transition tints: as set, else the first graphic on this object.
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* graphic);
    ButtonTransition transition() const { return transition_; }
    void transition(ButtonTransition value);
    const Color& normalColor() const { return normalColor_; }
    void normalColor(const Color& value);
    const Color& pressedColor() const { return pressedColor_; }
    void pressedColor(const Color& value);
    const Color& disabledColor() const { return disabledColor_; }
    void disabledColor(const Color& value);
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Button>& type);

  private:
    void ApplyTint();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ButtonTransition transition_ = ButtonTransition::ColorTint;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
    bool tinting_ = false;  // this button set its graphic's tint, so it resets it when switched off
};

}  // namespace crusher
