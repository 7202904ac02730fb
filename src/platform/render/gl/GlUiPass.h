#pragma once
// Draws the UI canvases with GL: rectangles, images and sprites, text from the glyph atlas, alpha
// groups and scroll-view clipping, in hierarchy order. Needs a current GL context.

#include "core/MathTypes.h"

namespace crusher {

class Scene;
class Camera;

namespace gl {

class GlUiPass {
  public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // World-space canvases seen by `camera`, depth-tested against what the camera drew.
    void DrawWorldCanvases(Scene& scene, const Camera& camera, const Matrix4& viewProjection);
    // Screen-space canvases (overlay and camera), by sorting order, over everything else.
    void DrawScreenCanvases(Scene& scene, int width, int height);
    // Draw calls of the last two calls above.
    int drawCalls() const { return drawCalls_; }

  private:
    int drawCalls_ = 0;
};

}  // namespace gl
}  // namespace crusher
