#pragma once
// Reads pictures back without stalling the frame: the read goes into a pixel buffer with a fence, and
// the picture is handed over once the fence has passed, a frame or two later, on the main thread.
// Needs a current GL context.

#include <functional>
#include <vector>

#include "render/Texture.h"

namespace crusher::gl {

class GlCapture {
  public:
    GlCapture() = default;
    ~GlCapture();
    GlCapture(const GlCapture&) = delete;
    GlCapture& operator=(const GlCapture&) = delete;

    // Starts reading `width` × `height` pixels of the bound read framebuffer.
    void Start(int width, int height, std::function<void(TextureRef)> done);
    // Hands over the pictures that are ready; with `wait`, every picture, waiting for the GPU.
    void Deliver(bool wait);
    std::size_t pending() const { return reads_.size(); }

  private:
    struct Read {
        unsigned buffer = 0;
        void* fence = nullptr;
        int width = 0, height = 0;
        std::function<void(TextureRef)> done;
    };
    static TextureRef Finish(Read& read);
    std::vector<Read> reads_;
};

}  // namespace crusher::gl
