#pragma once
// Fades the renderers, images and texts listed on it to a faint alpha and back. Only alpha moves: each
// colour is read when its fade starts. A fade started over a running one does not stop it; the later
// one ends last and wins.

#include <vector>

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "presentation/ITranparentOnClose.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Image;
class Renderer;
class TextLabel;

class AbstractTranparentOnClose : public Behaviour, public ITranparentOnClose {
  public:
    static constexpr float kTransparentAlpha = 0.2f;
    static constexpr float kOpaqueAlpha = 1.0f;

    std::vector<Ref<Renderer>> RenderersToMakeTransparent;
    std::vector<Ref<Image>> ImagesToMakeTransparent;
    // Plain texts and rich labels are both text labels here; the two lists are kept for the scenes.
    std::vector<Ref<TextLabel>> TextToMakeTransparent;
    std::vector<Ref<TextLabel>> LabelTextToMakeTransparent;
    float AlphaTransitionDuration = 0.1f;

    void ResetDefaults() final;
    void SetTransparent() override;

    static void Reflect(TypeBuilder<AbstractTranparentOnClose>& type);

  protected:
    void FadeAll(float alpha);
};

}  // namespace crusher
