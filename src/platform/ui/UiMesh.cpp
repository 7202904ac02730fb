/*
 * Appends quads to shared vertex and index lists, extending the last batch or starting another.
 */
#include "ui/UiMesh.h"

namespace crusher {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiMesh::AddQuad(const Quad& quad, const std::shared_ptr<const Texture>& texture) {
    const bool fits =
        !batches_.empty() && (!texture || !batches_.back().texture || batches_.back().texture == texture);
    if (!fits) batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
    UiBatch& batch = batches_.back();
    // A batch begun without a texture adopts the first one it meets: colour, sprite A, glyph,
    // sprite B give batches of 18 and 6 indices.
    if (texture) batch.texture = texture;

    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + corner);
    batch.indexCount += 6;
}

}  // namespace crusher
