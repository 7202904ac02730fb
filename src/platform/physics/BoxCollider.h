#pragma once
// A box collider: `size` along the object's axes around `center`, both in the object's local units.

#include "physics/Collider.h"

namespace crusher {

class BoxCollider final : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    const Vector3& size() const { return size_; }
    void size(const Vector3& value);

    static void Reflect(TypeBuilder<BoxCollider>& type);

  private:
    ColliderShape BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace crusher
