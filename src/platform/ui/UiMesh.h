#pragma once
// The geometry of a canvas as the renderer takes it: quads of vertices in the canvas's own space, in
// drawing order, grouped into batches that one draw call each can draw. Colour-only quads and glyphs
// need no picture, so they join any batch; a batch ends only where a quad needs a different picture.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MathTypes.h"
#include "render/Texture.h"

namespace crusher {

// What a quad's fragments show.
enum class UiFill : int { Color = 0, Sprite = 1, Glyph = 2 };

struct UiVertex {
    Vector3 position{0.0f};
    // Sprite: normalised texture coordinates; glyph: atlas pixels (the atlas may grow during a frame).
    Vector2 uv{0.0f};
    Color32 color;
    // Offset from the quad's centre, in the element's units, for rounded corners.
    Vector2 local{0.0f};
    // x: the UiFill; y: corner radius (colour and sprite) or 1 for emboldened glyphs; z, w: half size.
    Vector4 params{0.0f};
};

struct UiBatch {
    std::shared_ptr<const Texture> texture;  // none when no quad of the batch needs a picture
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiMesh {
  public:
    // Corners lower-left, upper-left, upper-right, lower-right.
    using Quad = std::array<UiVertex, 4>;

    void Clear();
    void AddQuad(const Quad& quad, const std::shared_ptr<const Texture>& texture);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace crusher
