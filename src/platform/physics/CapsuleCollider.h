#pragma once
// A capsule collider around `center`: `height` end to end (caps included) along the axis `direction`
// (0 = x, 1 = y, 2 = z), `radius` across it, all in local units.

#include "physics/Collider.h"

namespace crusher {

class CapsuleCollider final : public Collider {
  public:
    const Vector3& center() const { return center_; }
    void center(const Vector3& value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    int direction() const { return direction_; }
    // Throws std::out_of_range for anything but 0, 1 or 2.
    void direction(int value);

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

  private:
    ColliderShape BuildShape(const Vector3& scale, bool convex) const override;

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace crusher
