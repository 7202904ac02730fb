/*
 * Pushes one flag into four optional references. Each one that is still empty is looked up on the
 * setter's own object just before use, so a reference assigned beforehand wins and a missing
 * component skips only its own part.
 */
#include "frame/ActiveSetter.h"

#include "frame/ButtonPopAnim.h"
#include "frame/Global.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

namespace crusher {

namespace {
template <class T>
void LookUp(Ref<T>& field, const Component& self) {
    if (!field) field = Ref<T>(self.GetComponent<T>());
}
}  // namespace

void ActiveSetter::SetState(bool willOpen) {
    LookUp(button, *this);
    if (button) button->interactable(willOpen);
    LookUp(image, *this);
    if (image) {
        image->color(willOpen ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Global::halfOpacityColor());
        image->raycastTarget(willOpen);
    }
    LookUp(pop, *this);
    if (pop) pop->enabled(willOpen);
    LookUp(text, *this);
    if (!text) return;
    // defaultColor replaces whatever colour the label had, so a label that is not white needs its
    // colour set in that field.
    text->color(willOpen ? defaultColor : Global::halfOpacityColor());
}

void ActiveSetter::Reflect(TypeBuilder<ActiveSetter>& type) {
    type.Field("button", &ActiveSetter::button)
        .Field("image", &ActiveSetter::image)
        .Field("pop", &ActiveSetter::pop)
        .Field("text", &ActiveSetter::text)
        .Field("defaultColor", &ActiveSetter::defaultColor)
        .Method("SetStateOn", [](ActiveSetter& s) { s.SetState(true); })
        .Method("SetStateOff", [](ActiveSetter& s) { s.SetState(false); });
}

}  // namespace crusher
