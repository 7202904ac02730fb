/*
 * Sets the scale before calling ResetScaleToDefault, so that the press animation, where the
 * element has one, takes the new scale as its resting scale.
 */
#include "frame/ResponsiveTabletScale.h"

#include "core/Transform.h"
#include "frame/ButtonPopAnim.h"
#include "frame/Global.h"

namespace crusher {

void ResponsiveTabletScale::Start() {
    if (!Global::isTablet()) return;
    transform().localScale(Vector3(scale));
    if (auto* pop = GetComponent<ButtonPopAnim>()) pop->ResetScaleToDefault();
}

void ResponsiveTabletScale::Reflect(TypeBuilder<ResponsiveTabletScale>& type) {
    type.Field("scale", &ResponsiveTabletScale::scale);
}

}  // namespace crusher
