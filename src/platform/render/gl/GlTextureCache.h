#pragma once
// Textures on the GPU, uploaded on first use and again when their revision moves on; a white texture
// stands in for a missing one. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/Texture.h"

namespace crusher::gl {

class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture, up to date; the white texture for nullptr.
    unsigned Get(const std::shared_ptr<const Texture>& texture);
    unsigned white() const { return white_; }
    void Sweep();

  private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t revision = 0;
        std::weak_ptr<const Texture> source;
    };
    std::unordered_map<const Texture*, Entry> textures_;
    unsigned white_ = 0;
};

}  // namespace crusher::gl
