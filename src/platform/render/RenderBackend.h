#pragma once
// What draws a scene: the GL back end of the window player, or the null back end of headless runs and
// tests, which draws nothing. The scene calls the installed back end once a frame, after the late
// callbacks and before the end-of-frame waits, so code waiting for the end of a frame sees it drawn.

#include <functional>
#include <memory>

#include "render/Texture.h"

namespace crusher {

class Scene;
class Material;
class RenderTexture;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    // CPU time of the main thread spent submitting the frame, in milliseconds.
    double submitMilliseconds = 0.0;
    // The part of it spent inside the driver's draw, clear and copy calls. A software rasteriser does
    // some of its shading and copying there, which is the GPU's work on a device.
    double gpuWorkMilliseconds = 0.0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Draws every enabled camera in ascending depth into its target (a render texture or the screen),
    // world-space canvases with the camera that sees them, then the screen-space canvases.
    virtual void Render(Scene& scene) = 0;
    virtual RenderStats lastFrameStats() const { return {}; }
    // Reads the last drawn screen back without stalling the frame; `done` runs on the main thread in a
    // later frame with the picture (bottom row first), or with nullptr when nothing can be read.
    virtual void RequestScreenCapture(std::function<void(TextureRef)> done) { done(nullptr); }
    // Delivers every capture still waiting, blocking until the device has them (before quitting, or when
    // the code that asked goes away).
    virtual void FinishCaptures() {}
    // Runs the shader passes of `material` (every pass when `pass` is −1) from `source` into
    // `destination`; false when this back end cannot, and the caller copies plainly.
    virtual bool Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
                      int pass) {
        (void)source, (void)destination, (void)material, (void)pass;
        return false;
    }

    // The installed back end; the null one until a window installs its own.
    static RenderBackend& Current();
    // nullptr puts the null back end back.
    static void Install(std::shared_ptr<RenderBackend> backend);
};

// Draws nothing: headless runs and tests.
class NullRenderBackend final : public RenderBackend {
  public:
    void Render(Scene&) override {}
};

}  // namespace crusher
