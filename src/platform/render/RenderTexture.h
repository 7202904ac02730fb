#pragma once
// An off-screen render target: its size, depth buffer bits and, headless, its pixels in memory, so code
// that clears a target or reads one back (Texture::ReadPixels) works without a GPU. The pixels (8-bit
// RGBA, bottom row first) are allocated on first use; a target nobody clears or draws into costs nothing.
// One target is active at a time: where clears and pixel reads go (none: the screen).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/MathTypes.h"
#include "render/Texture.h"

namespace crusher {

class Material;
class RenderTexture;
using RenderTextureRef = std::shared_ptr<RenderTexture>;

class RenderTexture : public PixelSource {
  public:
    RenderTexture(int width, int height, int depth = 24);

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }
    // The pixel memory exists (Create ran, or something drew into it).
    bool IsCreated() const { return !pixels_.empty(); }
    void Create();
    // Frees the pixels; the next use allocates them again, cleared.
    void Release();

    // Fills the colour with `color` (when clearColor) and resets the depth (when clearDepth).
    void Clear(bool clearDepth, bool clearColor, const Color& color);
    // Channels 0..1; transparent black outside the texture (and before anything was drawn).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color32 ReadPixel(int x, int y) const override;
    const std::vector<Color32>& pixels() const { return pixels_; }

    // Copies `source` into `destination`, sampling the source at uv × scale + offset (nearest pixel):
    // scale (1, −1) with offset (0, 1) flips the picture upside down.
    static void Blit(const RenderTexture& source, RenderTexture& destination,
                     const Vector2& scale = Vector2(1.0f), const Vector2& offset = Vector2(0.0f));

    // Copies through a shader pass of `material` (every pass when `pass` is −1). The drawing back end runs
    // the passes; headless the copy is plain, so post-processing leaves the picture as it was.
    static void Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
                     int pass = -1);

    // The target that clears and reads go to; nullptr for the screen.
    static RenderTextureRef active();
    static void active(const RenderTextureRef& target);

    // A pooled target of at least that size and depth, for a pass within one frame.
    static RenderTextureRef GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const RenderTextureRef& texture);

  private:
    int width_, height_, depth_;
    std::vector<Color32> pixels_;
};

}  // namespace crusher
