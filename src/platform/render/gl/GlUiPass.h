#pragma once
// Draws the UI canvases with GL: rectangles, images and sprites, text from the glyph atlas, alpha
// groups and scroll-view clipping, in hierarchy order. Needs a current GL context.

#include <memory>

#include "core/MathTypes.h"

namespace crusher {

class Scene;
class Camera;
class Canvas;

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
    struct State;
    // Compiles the shader and makes the buffers on first use; false when the shader cannot be built.
    bool Ready();
    // Draws what `mesh` holds; its vertices are in the space `toClip` starts from.
    void DrawMesh(const Matrix4& toClip);
    void DrawCanvas(const Canvas& canvas, const Matrix4& worldToClip);

    std::unique_ptr<State> state_;
    int drawCalls_ = 0;
};

}  // namespace gl
}  // namespace crusher
