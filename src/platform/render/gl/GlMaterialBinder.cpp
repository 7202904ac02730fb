/*
 * Turns a material and a pass into GL state. Key hashes a material's contents once a frame,
 * ApplyPass selects the program and sets blending, depth and culling, and Apply fills the uniforms
 * and binds the textures. ApplyPass has to come before Apply, because glUniform calls act on the
 * program in use. The key last applied is kept on the program itself, which lets Apply skip values
 * that are already there.
 */
#include "render/gl/GlMaterialBinder.h"

#include <epoxy/gl.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "render/Material.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlShaderLibrary.h"
#include "render/gl/GlTextureCache.h"

namespace crusher::gl {

namespace {

// Values of material properties a material does not set.
float DefaultFloat(std::string_view name) {
    // So far down that any ordinary height lies above it.
    if (name == "_Y") return -1.0e9f;  // no height mask
    if (name == "_Glossiness") return 0.3f;
    if (name == "_BlurSize") return 1.0f;
    return 0.0f;
}

Vector4 DefaultVector(std::string_view name) {
    if (name == "_MainTex_ST") return {1.0f, 1.0f, 0.0f, 0.0f};
    if (name == "_Color" || name == "_BlendColor") return Vector4(1.0f);
    return Vector4(0.0f);
}

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The shifts of the running hash make the order count, so the same values mixed in another order
// give another result.
void HashInto(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// Hashes the exact bits, so even a tiny change of value changes what is mixed in.
void HashFloat(std::uint64_t& hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    HashInto(hash, bits);
}

}  // namespace

std::uint64_t GlMaterialBinder::Key(const Material& material) {
    // One lookup both finds a key and reserves its place. A material changed after its first Key
    // call keeps the old key until BeginFrame clears the map.
    auto [it, added] = keys_.try_emplace(&material, 0);
    if (!added) return it->second;
    // Equal contents give equal keys, so per-object copies that still match share their draws.
    std::uint64_t hash = std::hash<std::string>{}(material.shaderName());
    for (const auto& [name, value] : material.floats()) {
        HashInto(hash, std::hash<std::string>{}(name));
        HashFloat(hash, value);
    }
    for (const auto& [name, c] : material.colors()) {
        HashInto(hash, std::hash<std::string>{}(name));
        for (float v : {c.r, c.g, c.b, c.a}) HashFloat(hash, v);
    }
    for (const auto& [name, v] : material.vectors()) {
        HashInto(hash, std::hash<std::string>{}(name));
        for (int i = 0; i < 4; ++i) HashFloat(hash, v[i]);
    }
    for (const auto& [name, texture] : material.textures()) {
        HashInto(hash, std::hash<std::string>{}(name));
        // A texture counts by its address and revision, so new pixels give a new key only after
        // Texture::Apply.
        HashInto(hash, reinterpret_cast<std::uintptr_t>(texture.get()));
        HashInto(hash, texture ? texture->revision() : 0);
    }
    it->second = hash | 1;  // never 0, which means "nothing applied"
    return it->second;
}

void GlMaterialBinder::ApplyPass(const GlPass& pass, bool forceTransparent) {
    glUseProgram(pass.program->id());
    // Only an opaque pass is turned into alpha blending; a pass that blends already keeps its own
    // mode.
    const BlendMode blend =
        forceTransparent && pass.blend == BlendMode::Opaque ? BlendMode::Alpha : pass.blend;
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        if (blend == BlendMode::Alpha) {
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 ×
            // 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
    }
    glDepthMask(pass.zWrite && !forceTransparent ? GL_TRUE : GL_FALSE);
    if (pass.zTest) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a later pass draw over the same surface at equal depth.
        glDepthFunc(GL_LEQUAL);
    } else {
        // With the test off GL writes no depth either, whatever the mask says.
        glDisable(GL_DEPTH_TEST);
    }
    if (pass.cull) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void GlMaterialBinder::Apply(GlProgram& program, const Material& material, std::uint64_t key) {
    const bool same = key != 0 && program.appliedMaterial == key;
    for (const GlProgram::Uniform& u : program.uniforms()) {
        // Textures are bound even when the key matches: texture units belong to the context and
        // other draws may have changed them, while uniform values stay with the program.
        if (u.type == GL_SAMPLER_2D_SHADOW) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, shadowMap_);
            continue;
        }
        if (u.type == GL_SAMPLER_2D) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, textures_.Get(material.GetTexture(u.name)));
            continue;
        }
        if (same) continue;
        if (u.type == GL_FLOAT) {
            glUniform1f(u.location,
                        material.HasFloat(u.name) ? material.GetFloat(u.name) : DefaultFloat(u.name));
        } else if (u.type == GL_FLOAT_VEC4) {
            Vector4 value = DefaultVector(u.name);
            // A colour wins over a vector of the same name, and the default holds when there is
            // neither.
            if (material.HasColor(u.name)) {
                value = ToVector(material.GetColor(u.name));
            } else if (material.vectors().count(u.name)) {
                value = material.GetVector(u.name);
            }
            glUniform4f(u.location, value.x, value.y, value.z, value.w);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // Storing key 0 also makes the next Apply on this program set everything.
    program.appliedMaterial = key;
}

}  // namespace crusher::gl
