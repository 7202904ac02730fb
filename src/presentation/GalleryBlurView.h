#pragma once
// The gallery's blur station: a camera draws into a picture of its own, GaussianBlur blurs it as a
// camera's post-processing would, and an image shows the result beside the sharp scene. The blurred
// picture is read back from the GPU each frame; that is fine for a small picture in a gallery, not for
// a game's screen.

#include <memory>

#include "core/Behaviour.h"
#include "core/Ref.h"
#include "render/RenderTexture.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Camera;
class GaussianBlur;
class Image;

class GalleryBlurView : public Behaviour {
  public:
    Ref<Camera> source;
    Ref<GaussianBlur> blur;
    Ref<Image> view;
    int width = 270;
    int height = 480;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<GalleryBlurView>& type);

  private:
    TimedRoutine Present();
    RenderTextureRef sharp_, blurred_;
    std::shared_ptr<Texture> picture_;
};

}  // namespace crusher
