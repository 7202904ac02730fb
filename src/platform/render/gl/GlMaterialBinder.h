#pragma once
// Puts a material on a program: its named floats, colours, vectors and textures into the uniforms of
// the same names (defaults where the material has none: no height mask, white colours), the shadow map
// into the shadow sampler, and a pass's blend, depth and culling state. Materials with equal contents
// get equal keys, so copies that still match share their draws. Needs a current GL context.

#include <cstdint>
#include <unordered_map>

namespace crusher {
class Material;
}

namespace crusher::gl {

class GlProgram;
class GlTextureCache;
struct GlPass;

class GlMaterialBinder {
  public:
    GlMaterialBinder(GlTextureCache& textures, unsigned shadowMap)
        : textures_(textures), shadowMap_(shadowMap) {}

    // Keys are worked out once a frame per material.
    void BeginFrame() { keys_.clear(); }
    // Never 0.
    std::uint64_t Key(const Material& material);

    // Alpha blending without depth writes when `forceTransparent`, whatever the pass says.
    void ApplyPass(const GlPass& pass, bool forceTransparent);
    // `key` 0: set everything; otherwise values already set for that key on this program stay.
    void Apply(GlProgram& program, const Material& material, std::uint64_t key);

  private:
    GlTextureCache& textures_;
    unsigned shadowMap_;
    std::unordered_map<const Material*, std::uint64_t> keys_;
};

}  // namespace crusher::gl
