#pragma once
// Draws a scene with OpenGL 3.3 core, within what OpenGL ES 3.0 / WebGL 2 also offer. Cameras in depth
// order, each into the screen or its render texture: frustum culling, the directional light's shadow
// map, opaque draws sorted by shader and material and instanced where mesh and material repeat, then
// transparent draws back to front, particles as camera-facing billboards and line ribbons, then the
// world-space canvases; the screen-space canvases last. The screen is drawn into a picture of its own
// and copied to the window, so it can be read back at any time. Needs a current GL context from
// construction to destruction.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/MathTypes.h"
#include "render/RenderBackend.h"
#include "render/gl/GlShaderSource.h"

namespace crusher {

class Camera;
class Light;
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class ParticleEffect;
class RenderTexture;

namespace gl {

class GlCapture;
class GlEffectsPass;
class GlGlobals;
class GlMaterialBinder;
class GlMeshCache;
class GlProgram;
class GlRenderTarget;
class GlShaderLibrary;
class GlShadowMap;
class GlTextureCache;
class GlUiPass;
struct GlMesh;
struct GlPass;
struct GlShader;

class GlRenderBackend final : public RenderBackend {
  public:
    explicit GlRenderBackend(ShaderDialect dialect = ShaderDialect::Desktop330);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void Render(Scene& scene) override;
    RenderStats lastFrameStats() const override { return stats_; }
    void RequestScreenCapture(std::function<void(TextureRef)> done) override;
    void FinishCaptures() override;
    bool Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
              int pass) override;

    // Copies what the GPU drew into a render texture into its pixels in memory (blocks until drawn).
    void ReadBack(RenderTexture& texture);
    // The framebuffer holding the last drawn screen, for a window to present or read.
    unsigned screenFramebuffer() const;
    // Mesh uploads since start-up (a shared mesh once, a deformed copy whenever it changed).
    std::uint64_t meshUploads() const;

  private:
    struct Item {
        const GlPass* pass;
        const Material* material;
        std::uint64_t materialKey;
        GlMesh* mesh;
        Matrix4 model;
        float distance;
        bool castsShadow;
    };
    struct Collected {
        std::vector<std::pair<MeshRenderer*, MeshFilter*>> meshes;
        std::vector<LineRenderer*> lines;
        std::vector<ParticleEffect*> particles;
        std::vector<Camera*> cameras;
        const Light* light = nullptr;
    };

    void Collect(Scene& scene);
    void DrawCamera(Scene& scene, Camera& camera);
    void Queue(const Camera& camera, const Matrix4& viewProjection);
    void DrawShadows(const Vector3& lightDirection);
    void DrawItems(const std::vector<Item>& items, std::size_t firstInstance, bool shadowPass);
    GlRenderTarget& TargetFor(const RenderTexture& texture);
    GlRenderTarget& ScreenTarget();
    void UploadInstances();
    void Present();
    void ResetState();
    // Runs a GL call that makes the GPU work (draw, clear, copy), counting its time on this thread apart.
    template <class Call>
    void GpuWork(Call&& call);

    std::unique_ptr<GlShaderLibrary> shaders_;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlGlobals> globals_;
    std::unique_ptr<GlShadowMap> shadowMap_;
    std::unique_ptr<GlCapture> capture_;
    std::unique_ptr<GlEffectsPass> effects_;
    std::unique_ptr<GlUiPass> ui_;
    std::unique_ptr<GlMaterialBinder> binder_;
    std::unique_ptr<GlRenderTarget> screen_;
    std::unordered_map<const RenderTexture*,
                       std::pair<std::weak_ptr<const RenderTexture>, std::unique_ptr<GlRenderTarget>>>
        targets_;
    std::vector<std::function<void(TextureRef)>> captureRequests_;

    Collected collected_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Matrix4> instances_;
    unsigned instanceBuffer_ = 0;
    // Blits draw a covering triangle from an empty vertex array, through scratch pictures.
    unsigned blitArray_ = 0;
    std::unique_ptr<GlRenderTarget> blitScratch_[2];
    bool shadowsDrawn_ = false;
    Matrix4 worldToShadow_{1.0f};
    float shadowTexelWorld_ = 0.0f;
    RenderStats stats_;
    std::uint64_t frame_ = 0;
};

}  // namespace gl
}  // namespace crusher
