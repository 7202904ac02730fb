/*
 * Passes each frame along a chain: the camera draws into `sharp_`, the blur writes `blurred_`, and
 * its pixels are copied into `picture_`, which the image's sprite shows. Start creates all three
 * at the same size and connects them before the routine begins, so changing `width` or `height`
 * afterwards does not resize them.
 */
#include "presentation/GalleryBlurView.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "presentation/GaussianBlur.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/gl/GlRenderBackend.h"
#include "ui/Image.h"

namespace crusher {

void GalleryBlurView::Start() {
    sharp_ = std::make_shared<RenderTexture>(width, height);
    blurred_ = std::make_shared<RenderTexture>(width, height);
    picture_ = std::make_shared<Texture>(width, height);
    source->targetTexture(sharp_);
    view->sprite(Sprite::Whole(picture_));
    StartRoutine(Present());
}

void GalleryBlurView::OnDestroy() {
    // The camera may already be gone at this point; if not, it is detached so that it stops
    // drawing into this view's texture.
    if (Camera* camera = source.get()) camera->targetTexture(nullptr);
}

TimedRoutine GalleryBlurView::Present() {
    while (true) {
        // After drawing: the camera's picture of this frame is in `sharp_`.
        co_await EndOfFrame{};
        blur->OnRenderImage(*sharp_, *blurred_);
        // Only the OpenGL back end takes this extra step, and it comes before ReadPixels copies
        // from the same texture; for any other back end the cast gives null.
        if (auto* gl = dynamic_cast<gl::GlRenderBackend*>(&RenderBackend::Current())) gl->ReadBack(*blurred_);
        picture_->ReadPixels(*blurred_, 0, 0, width, height, 0, 0);
        picture_->Apply();
        co_await NextFrame{};
    }
}

void GalleryBlurView::Reflect(TypeBuilder<GalleryBlurView>& type) {
    type.Field("source", &GalleryBlurView::source)
        .Field("blur", &GalleryBlurView::blur)
        .Field("view", &GalleryBlurView::view)
        .Field("width", &GalleryBlurView::width)
        .Field("height", &GalleryBlurView::height);
}

}  // namespace crusher
