#pragma once
// A sphere collider of `radius` around `center` (local units); it scales with the largest axis scale.

#include "physics/Collider.h"

namespace crusher {

class SphereCollider final : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);

    static void Reflect(TypeBuilder<SphereCollider>& type);

  private:
    ColliderShape BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace crusher
