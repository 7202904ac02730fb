#pragma once
// A framebuffer with a colour texture and, when asked, a depth buffer: a render texture on the GPU, or
// the back end's own picture of the screen. With samples above 1 it draws multisampled (smooth edges)
// and Resolve() brings the picture into the texture. Needs a current GL context.

#include <vector>

#include "render/Texture.h"

namespace crusher::gl {

class GlRenderTarget {
  public:
    GlRenderTarget(int width, int height, bool depth, int samples = 1);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepth() const { return depthBuffer_ != 0; }
    // The framebuffer holding the resolved picture, to read or copy from.
    unsigned framebuffer() const { return framebuffer_; }
    unsigned colorTexture() const { return color_; }
    bool complete() const { return complete_; }

    // Makes it the target of drawing.
    void Bind() const;
    // Brings what was drawn into the colour texture (nothing to do without multisampling).
    void Resolve() const;
    // The picture, bottom row first (blocks until the GPU has drawn it).
    std::vector<Color32> ReadPixels() const;
    // Replaces the picture with these pixels (width × height, bottom row first).
    void Upload(const std::vector<Color32>& pixels);

  private:
    int width_, height_;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned sampledFramebuffer_ = 0;
    unsigned sampledColor_ = 0;
    bool complete_ = false;
};

}  // namespace crusher::gl
