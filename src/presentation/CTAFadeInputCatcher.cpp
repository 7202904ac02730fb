#include "presentation/CTAFadeInputCatcher.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "tween/Tween.h"
#include "ui/AlphaGroup.h"

namespace crusher {

void CTAFadeInputCatcher::Awake() {
    if (transform().childCount() > 0)
        canvasGroup = Ref<AlphaGroup>(transform().GetChild(0).sceneObject().GetComponent<AlphaGroup>());
}

void CTAFadeInputCatcher::Update() {
    if (!Input::GetKeyDown(fadeOutKey)) return;
    AlphaGroup* group = canvasGroup.get();
    if (!group) return;
    // Only a fully shown overlay fades out; from anywhere else (hidden, or mid-fade) it comes back.
    const bool shown = group->alpha() == 1.0f;
    group->alpha(shown ? 1.0f : 0.0f);
    Tween::Fade(*group, shown ? 0.0f : 1.0f, duration);
}

void CTAFadeInputCatcher::Reflect(TypeBuilder<CTAFadeInputCatcher>& type) {
    type.Field("duration", &CTAFadeInputCatcher::duration)
        .Field("fadeOutKey", &CTAFadeInputCatcher::fadeOutKey);
}

}  // namespace crusher
