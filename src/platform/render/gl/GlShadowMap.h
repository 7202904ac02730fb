#pragma once
// One depth texture seen from the directional light, compared in the lit shaders with filtered taps for
// soft edges. Needs a current GL context.

#include "core/MathTypes.h"

namespace crusher::gl {

class GlShadowMap {
  public:
    // 1024 texels a side: soft enough filtered, and a quarter of the memory of 2048.
    explicit GlShadowMap(int size = 1024);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    int size() const { return size_; }
    unsigned texture() const { return depth_; }

    // Light clip space that holds `casters` (a box in world space) for a light shining along `direction`.
    static Matrix4 FitLight(const Bounds& casters, const Vector3& direction);
    // Binds the map as the target and clears it.
    void Begin() const;

  private:
    int size_;
    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
};

}  // namespace crusher::gl
