#pragma once
// Which pairs of Bullet objects the broadphase hands on: never two parts of one body; only layers that
// collide; a trigger with anything that has a rigid body (kinematic ones included, which Bullet's own
// groups would keep away from static triggers); solid contacts only where a dynamic body takes part.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstdint>

namespace crusher {

class CollisionFilter final : public btOverlapFilterCallback {
  public:
    // Bit b of row a is set when layers a and b collide.
    explicit CollisionFilter(const std::array<std::uint32_t, 32>& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    const std::array<std::uint32_t, 32>& layers_;
};

}  // namespace crusher
