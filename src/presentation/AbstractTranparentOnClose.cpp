/*
 * Fades listed renderers, images and labels to a common alpha by starting tweens. SetTransparent
 * and ResetDefaults differ only in the target they hand to FadeAll, and Reflect exposes both by
 * name along with the lists and the duration.
 */
#include "presentation/AbstractTranparentOnClose.h"

#include "core/TypeRegistry.h"
#include "render/Renderer.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"

namespace crusher {

namespace {
Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}
}  // namespace

void AbstractTranparentOnClose::SetTransparent() {
    FadeAll(kTransparentAlpha);
}

void AbstractTranparentOnClose::ResetDefaults() {
    // Everything listed goes to the same opaque alpha; the alphas from before the fade are not
    // remembered.
    FadeAll(kOpaqueAlpha);
}

void AbstractTranparentOnClose::FadeAll(float alpha) {
    const float duration = AlphaTransitionDuration;
    for (const Ref<Renderer>& renderer : RenderersToMakeTransparent) {
        if (!renderer) continue;
        for (const MaterialRef& material : renderer->materials()) {
            // The target takes red, green and blue from the colour at the moment of the call, so
            // only alpha differs. Empty renderer references and empty material slots are skipped.
            if (material) Tween::Color(material, WithAlpha(material->color(), alpha), duration);
        }
    }
    for (const Ref<Image>& image : ImagesToMakeTransparent) {
        if (image) Tween::Color(*image, WithAlpha(image->color(), alpha), duration);
    }
    // Looping over pointers handles both label lists alike without copying them.
    for (const auto* list : {&TextToMakeTransparent, &LabelTextToMakeTransparent}) {
        for (const Ref<TextLabel>& label : *list) {
            if (label) Tween::Color(*label, WithAlpha(label->color(), alpha), duration);
        }
    }
}

void AbstractTranparentOnClose::Reflect(TypeBuilder<AbstractTranparentOnClose>& type) {
    type.Field("RenderersToMakeTransparent", &AbstractTranparentOnClose::RenderersToMakeTransparent)
        .Field("ImagesToMakeTransparent", &AbstractTranparentOnClose::ImagesToMakeTransparent)
        .Field("TextToMakeTransparent", &AbstractTranparentOnClose::TextToMakeTransparent)
        .Field("LabelTextToMakeTransparent", &AbstractTranparentOnClose::LabelTextToMakeTransparent)
        .Field("AlphaTransitionDuration", &AbstractTranparentOnClose::AlphaTransitionDuration)
        .Method("SetTransparent", &AbstractTranparentOnClose::SetTransparent)
        .Method("ResetDefaults", &AbstractTranparentOnClose::ResetDefaults);
}

}  // namespace crusher
