/*
 * Owns the GL objects behind an offscreen picture and moves pixels into and out of its colour
 * texture. With one sample, drawing reaches the texture directly; with more, Bind() selects a
 * separate multisampled framebuffer, and Resolve() must run before the texture or ReadPixels()
 * shows what was drawn. Upload() writes the texture itself, so a later Resolve() on a multisampled
 * target covers it again. The GL bindings are shared state, which these methods change without
 * restoring the earlier ones.
 */
#include "render/gl/GlRenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace crusher::gl {

GlRenderTarget::GlRenderTarget(int width, int height, bool depth, int samples)
    : width_(width), height_(height) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, while GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver allows 4 gives 4; a result of 1 or less takes the path without
    // a second framebuffer.
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 1) {
        if (depth) {
            glGenRenderbuffers(1, &depthBuffer_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        }
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // The check looks at the bound framebuffer, so this one is judged before the multisampled one
    // is bound.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Drawing goes into multisampled buffers; the texture receives the resolved picture.
    glGenFramebuffers(1, &sampledFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
    glGenRenderbuffers(1, &sampledColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColor_);
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Attachments of one framebuffer must agree in sample count, so depth uses the same
        // clamped number as colour.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    complete_ = complete_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    if (sampledFramebuffer_) glDeleteFramebuffers(1, &sampledFramebuffer_);
    if (sampledColor_) glDeleteRenderbuffers(1, &sampledColor_);
    glDeleteTextures(1, &color_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_ ? sampledFramebuffer_ : framebuffer_);
    // The viewport is not part of a framebuffer, so it has to follow the target's size here.
    glViewport(0, 0, width_, height_);
}

// Leaves the default framebuffer bound after a copy, so drawing more needs Bind() again; without
// multisampling the bindings stay as they were. Depth is not copied.
void GlRenderTarget::Resolve() const {
    if (!sampledFramebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // The rectangles are equal because a multisampled blit cannot scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<Color32> GlRenderTarget::ReadPixels() const {
    std::vector<Color32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

void GlRenderTarget::Upload(const std::vector<Color32>& pixels) {
    // A wrong count is ignored, since GL would read width × height pixels whatever the vector
    // holds.
    if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) return;
    glBindTexture(GL_TEXTURE_2D, color_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

}  // namespace crusher::gl
