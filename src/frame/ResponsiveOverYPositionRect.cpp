/*
 * Copies the anchored position of overYRect once, at start, so later moves of overYRect are not
 * followed; without either rect the element stays put.
 */
#include "frame/ResponsiveOverYPositionRect.h"

#include "frame/Global.h"
#include "ui/UIRect.h"

namespace crusher {

void ResponsiveOverYPositionRect::Start() {
    if (!Global::isOverYPhone()) return;
    auto* own = GetComponent<UIRect>();
    if (own && overYRect) own->anchoredPosition(overYRect->anchoredPosition());
}

void ResponsiveOverYPositionRect::Reflect(TypeBuilder<ResponsiveOverYPositionRect>& type) {
    type.Field("overYRect", &ResponsiveOverYPositionRect::overYRect);
}

}  // namespace crusher
