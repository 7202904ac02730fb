/*
 * Works out the colour an element is drawn with on each call, so changes to colour, tint or alpha
 * groups need no notification; the tint is left out of the reflected fields.
 */
#include "ui/Graphic.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "ui/AlphaGroup.h"
#include "ui/UIRect.h"

namespace crusher {

Color Graphic::displayColor() const {
    const float groups = AlphaGroup::Combined(*this).alpha;
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groups};
}

UIRect* Graphic::rectTransform() const {
    return GetComponent<UIRect>();
}

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace crusher
