/*
 * Builds particle and line geometry on the CPU, uploads it and draws it through two vertex arrays
 * set up once in the constructor. Particles go in two steps: PrepareParticles gathers, sorts and
 * uploads the instances and returns the count that DrawParticles needs. DrawLine does everything
 * for one line in one call. The CPU vectors are members, so their storage is reused from one call
 * to the next.
 */
#include "render/gl/GlEffectsPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "render/LineRenderer.h"
#include "render/ParticleEffect.h"

namespace crusher::gl {

namespace {
// While a buffer is bound, GL reads the attribute "pointer" as a byte offset into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlEffectsPass::GlEffectsPass() {
    // Two triangles that cover the square from -1 to 1, as six plain vertices without an index
    // buffer.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(quadArray_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(0));
    // A divisor of 1 moves on once per instance, so all six corners of a quad see the same
    // particle.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(sizeof(Vector4)));
    glVertexAttribDivisor(5, 1);

    // Lines are in world space: their one "instance" is the identity matrix.
    glGenVertexArrays(1, &lineArray_);
    glGenBuffers(1, &lineBuffer_);
    glGenBuffers(1, &identityBuffer_);
    glBindVertexArray(lineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          Offset(offsetof(LineVertex, position)));
    // Locations 0, 2 and 3 carry position, uv and colour; 4 to 7 are left for the matrix columns.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, color)));
    const Matrix4 identity(1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, identityBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity[0][0], GL_STATIC_DRAW);
    // A matrix attribute takes four locations in a row, one for each column of four floats.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof identity,
                              Offset(column * sizeof(Vector4)));
        glVertexAttribDivisor(4 + column, 1);
    }
    glBindVertexArray(0);
}

GlEffectsPass::~GlEffectsPass() {
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteVertexArrays(1, &lineArray_);
    const GLuint buffers[] = {quadBuffer_, particleBuffer_, lineBuffer_, identityBuffer_};
    glDeleteBuffers(4, buffers);
}

// Replaces the instances of the call before, so draw one camera's particles before preparing the
// next camera's.
int GlEffectsPass::PrepareParticles(const std::vector<ParticleEffect*>& effects,
                                    const Vector3& cameraPosition) {
    particles_.clear();
    for (const ParticleEffect* effect : effects) {
        for (const Particle& p : effect->particles()) {
            // Fade out over the last part of each life.
            const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
            const float fade = std::clamp(left * 2.5f, 0.0f, 1.0f);
            particles_.push_back(
                {Vector4(p.position, p.size), Vector4(p.color.r, p.color.g, p.color.b, p.color.a * fade)});
        }
    }
    // Far ones first, so the blend reads right where puffs overlap.
    std::sort(particles_.begin(), particles_.end(),
              [&](const ParticleInstance& a, const ParticleInstance& b) {
                  // The sort runs over the particles of all effects together, so overlapping
                  // effects blend in the right order too. Vector3() drops the size kept in w.
                  return glm::distance(Vector3(a.centerSize), cameraPosition) >
                         glm::distance(Vector3(b.centerSize), cameraPosition);
              });
    if (particles_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleInstance)),
                 particles_.data(), GL_STREAM_DRAW);
    return static_cast<int>(particles_.size());
}

void GlEffectsPass::DrawParticles(int count) const {
    if (count <= 0) return;
    glBindVertexArray(quadArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    glBindVertexArray(0);
}

// Each point becomes two vertices, pushed half the line's width to either side, across both the
// line and the view direction.
bool GlEffectsPass::DrawLine(const LineRenderer& line, const Vector3& cameraPosition) {
    std::vector<Vector3> points = line.GetPositions();
    if (points.size() < 2) return false;
    if (!line.useWorldSpace()) {
        const Matrix4& toWorld = line.transform().localToWorldMatrix();
        for (Vector3& p : points) p = Vector3(toWorld * Vector4(p, 1.0f));
    }
    // Repeating the first point closes the loop with one more segment.
    if (line.loop()) points.push_back(points.front());
    lineVertices_.clear();
    // At least 1, since lines with fewer than two points have returned already, so dividing by it
    // is fine.
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction runs from the previous point to the next, and the ends use their single
        // segment. For three points that is p1 - p0, p2 - p0 and p2 - p1.
        const Vector3 ahead = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vector3 toCamera = cameraPosition - points[i];
        Vector3 side = glm::cross(ahead, toCamera);
        const float length = glm::length(side);
        // The cross product shrinks to nothing where the line points straight at the camera or its
        // neighbours coincide; a fixed up vector avoids dividing by zero.
        side = length > 1e-6f ? side / length : Vector3(0, 1, 0);
        const float t = static_cast<float>(i) / last;
        // Half of the blended width: from 0.2 to 0.1 at t = 0.5 the width is 0.15 and each side
        // gets 0.075. The blend goes by point number, not by distance along the line.
        const float half = (line.startWidth() + (line.endWidth() - line.startWidth()) * t) * 0.5f;
        const Color c = Lerp(line.startColor(), line.endColor(), t);
        const Vector4 color(c.r, c.g, c.b, c.a);
        lineVertices_.push_back({points[i] - side * half, Vector2(t, 0.0f), color});
        lineVertices_.push_back({points[i] + side * half, Vector2(t, 1.0f), color});
    }
    glBindVertexArray(lineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(LineVertex)),
                 lineVertices_.data(), GL_STREAM_DRAW);
    // The vertex pairs form the strip directly, and the single instance picks up the identity
    // matrix.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(lineVertices_.size()), 1);
    glBindVertexArray(0);
    return true;
}

}  // namespace crusher::gl
