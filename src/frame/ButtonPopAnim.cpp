/*
 * Tweens a control's scale between a resting value and a smaller one. Awake settles the target and
 * the resting scale first; the pointer handlers and OnEnable then work from that stored scale, and
 * ResetScaleToDefault replaces it.
 */
#include "frame/ButtonPopAnim.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "frame/Global.h"
#include "tween/Tween.h"
#include "ui/UIRect.h"

namespace crusher {

void ButtonPopAnim::Awake() {
    if (!target) target = Ref<Transform>(&transform());
    thisRect = Ref<UIRect>(target->GetComponent<UIRect>());
    scaleDefault = isScaleForcedToOne || !thisRect ? Vector3(1.0f) : thisRect->transform().localScale();
}

void ButtonPopAnim::OnEnable() {
    if (thisRect) thisRect->transform().localScale(scaleDefault);
}

void ButtonPopAnim::OnPointerDown(const PointerEventData&) {
    if (!isActiveAndEnabled() || !target) return;
    // Measured from the resting scale, not the current one, so quick repeated presses do not add
    // up: a factor of 0.85 takes 1 to 0.85 each time.
    Tween::Scale(*target, scaleDefault * Global::popScaleDown(), kDuration);
}

void ButtonPopAnim::OnPointerUp(const PointerEventData&) {
    if (!isActiveAndEnabled() || !target) return;
    Tween::Scale(*target, scaleDefault, kDuration);
}

void ButtonPopAnim::ResetScaleToDefault() {
    if (thisRect) scaleDefault = thisRect->transform().localScale();
}

void ButtonPopAnim::Reflect(TypeBuilder<ButtonPopAnim>& type) {
    type.Field("target", &ButtonPopAnim::target)
        .Field("isScaleForcedToOne", &ButtonPopAnim::isScaleForcedToOne);
}

}  // namespace crusher
