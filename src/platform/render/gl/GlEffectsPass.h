#pragma once
// Geometry rebuilt every frame: particles as camera-facing quads (one instanced draw for every
// particle of every effect a camera sees) and line renderers as ribbons that face the camera.
// Needs a current GL context.

#include <vector>

#include "core/MathTypes.h"

namespace crusher {
class LineRenderer;
class ParticleEffect;
}  // namespace crusher

namespace crusher::gl {

class GlEffectsPass {
  public:
    GlEffectsPass();
    ~GlEffectsPass();
    GlEffectsPass(const GlEffectsPass&) = delete;
    GlEffectsPass& operator=(const GlEffectsPass&) = delete;

    // Fills the particle instances of the effects (world space) and uploads them; the count.
    int PrepareParticles(const std::vector<ParticleEffect*>& effects, const Vector3& cameraPosition);
    // One instanced draw of what PrepareParticles filled, with the bound program.
    void DrawParticles(int count) const;

    // Builds a ribbon of the line facing the camera and draws it with the bound program; false when
    // the line has fewer than two points.
    bool DrawLine(const LineRenderer& line, const Vector3& cameraPosition);

  private:
    struct ParticleInstance {
        Vector4 centerSize;
        Vector4 color;
    };
    struct LineVertex {
        Vector3 position;
        Vector2 uv;
        Vector4 color;
    };
    unsigned quadArray_ = 0, quadBuffer_ = 0, particleBuffer_ = 0;
    unsigned lineArray_ = 0, lineBuffer_ = 0, identityBuffer_ = 0;
    std::vector<ParticleInstance> particles_;
    std::vector<LineVertex> lineVertices_;
};

}  // namespace crusher::gl
