/*
 * Keeps one GL texture for each CPU texture in use, keyed by address. Get() uploads when the entry
 * is new, its revision has changed or its former owner is gone; Sweep() frees entries whose
 * texture no longer exists. The cache holds weak references only, so it does not keep pictures
 * alive. An upload replaces the 2D binding of the active texture unit.
 */
#include "render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

namespace crusher::gl {

namespace {
void Upload(GLuint id, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are kept bottom-up, as GL expects them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    if (texture.mipmaps()) {
        // Must follow the upload of level 0, from which the smaller levels are made.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}
}  // namespace

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    // Opaque white leaves a colour multiplied by it unchanged.
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : textures_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white_;
    auto [it, added] = textures_.try_emplace(texture.get());
    Entry& entry = it->second;
    // An address can be reused by a new texture whose revision happens to equal the old one, so
    // the revision alone does not prove a match. The GL name is kept and its content replaced.
    const bool stale = !added && entry.source.expired();
    if (added || stale || entry.revision != texture->revision()) {
        if (!entry.id) glGenTextures(1, &entry.id);
        Upload(entry.id, *texture);
        entry.revision = texture->revision();
        entry.source = texture;
    }
    return entry.id;
}

void GlTextureCache::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace crusher::gl
