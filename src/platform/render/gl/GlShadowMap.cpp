/*
 * Renders scene depth from the light into a texture that shaders sample with a built-in
 * comparison. FitLight() gives the matrix that places the casters inside the map, and Begin()
 * prepares the map for drawing them. Begin() leaves its framebuffer and viewport set, so the
 * caller must bind the next target afterwards.
 */
#include "render/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

namespace crusher::gl {

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Depth only (GLES 3.0 has glDrawBuffers, not glDrawBuffer).
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    // Desktop GL 3.3 treats a framebuffer as incomplete when its draw or read buffer names a
    // missing attachment.
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

// The direction must not be zero, since it is normalised. With extents (3, 4, 0) the radius is 5:
// the eye stands 10 back, the sphere spans depths 5 to 15, and the planes at 2.5 and 17.5 leave a
// margin on both sides.
Matrix4 GlShadowMap::FitLight(const Bounds& casters, const Vector3& direction) {
    const Vector3 along = glm::normalize(direction);
    // A sphere around the box: the fit does not swim as the camera turns.
    const float radius = std::max(glm::length(casters.extents), 0.5f);
    // lookAt() breaks down when up is parallel to the view, so a nearly vertical light uses the z
    // axis.
    const Vector3 up = std::abs(along.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAt(casters.center - along * radius * 2.0f, casters.center, up);
    return glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

void GlShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear() obeys the depth mask; with it off the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace crusher::gl
