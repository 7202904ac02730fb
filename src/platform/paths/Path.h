#pragma once
// A path authored in a scene: anchor points in the object's local space, open or closed, turned into a
// smooth Bézier path in world space when first used (and again after its object moves).

#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/TypeRegistry.h"
#include "paths/BezierPath.h"

namespace crusher {

class Path : public Component {
  public:
    std::vector<Vector3> points;  // local anchors
    bool closed = true;
    float controlLength = 0.3f;
    float normalsAngle = 0.0f;

    // The world-space curve; rebuilt when the points or the object's pose changed.
    const BezierPath& path();
    float length() { return path().length(); }
    // Rebuilds on next use (after the points were edited in code).
    void Invalidate() { built_.reset(); }

    static void Reflect(TypeBuilder<Path>& type);

  private:
    std::unique_ptr<BezierPath> built_;
    Matrix4 builtFrom_{0.0f};
};

}  // namespace crusher
