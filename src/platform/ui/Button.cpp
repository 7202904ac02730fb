/*
 * Turns left-button pointer events into clicks and keeps the target graphic's tint in step with
 * the button's state. Handlers and setters change a field first and then call ApplyTint, which
 * works the colour out afresh from the current state. Clicks go through Click, which tests
 * interactability at that moment, and tinting_ remembers whether there is a tint to undo.
 */
#include "ui/Button.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "ui/AlphaGroup.h"
#include "ui/Graphic.h"

namespace crusher {

void Button::interactable(bool value) {
    interactable_ = value;
    // Drops a press in progress, so turning interactable back on does not bring back the pressed
    // colour.
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && AlphaGroup::Combined(*this).interactable;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

Graphic* Button::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) return set;
    return GetComponent<Graphic>();
}

void Button::targetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    ApplyTint();
}

void Button::transition(ButtonTransition value) {
    transition_ = value;
    ApplyTint();
}
void Button::normalColor(const Color& value) {
    normalColor_ = value;
    ApplyTint();
}
void Button::pressedColor(const Color& value) {
    pressedColor_ = value;
    ApplyTint();
}
void Button::disabledColor(const Color& value) {
    disabledColor_ = value;
    ApplyTint();
}

// Disabled wins over pressed, and pressed over normal. With the transition off or the button
// inactive, the tint returns to white only if this button had set one, so a tint given by other
// code is left alone.
void Button::ApplyTint() {
    Graphic* graphic = targetGraphic();
    if (!graphic) return;
    if (transition_ != ButtonTransition::ColorTint || !isActiveAndEnabled()) {
        if (tinting_) graphic->tint(Color::White());
        tinting_ = false;
        return;
    }
    graphic->tint(!IsInteractable() ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
    tinting_ = true;
}

void Button::OnPointerDown(const PointerEventData& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Does not ask IsInteractable, so a press is released even if the button was blocked while held.
void Button::OnPointerUp(const PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& event) {
    if (event.button != PointerButton::Left) return;
    Click();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable_)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic_)
        .Field("transition", &Button::transition_)
        .Field("normalColor", &Button::normalColor_)
        .Field("pressedColor", &Button::pressedColor_)
        .Field("disabledColor", &Button::disabledColor_)
        .Method("Click", [](Button& button) { button.Click(); });
}

}  // namespace crusher
