#pragma once
// A weighted group of points, each with a radius, that a camera rig keeps in view.

#include <optional>
#include <vector>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"

namespace crusher {

class CameraTargetGroup : public Component {
  public:
    struct Target {
        Ref<Transform> target;
        float weight = 1.0f;
        float radius = 0.5f;
    };

    const std::vector<Target>& members() const { return targets_; }
    void AddMember(Transform& target, float weight, float radius);
    // Removes the member with this target; does nothing when there is none.
    void RemoveMember(const Transform& target);
    int FindMember(const Transform& target) const;
    bool isEmpty() const;

    // The world box around every live member with a positive weight, each grown by its radius.
    std::optional<Bounds> BoundingBox() const;
    // The weighted centre of the live members.
    std::optional<Vector3> Center() const;

    static void Reflect(TypeBuilder<CameraTargetGroup>& type);

  private:
    std::vector<Target> targets_;
};

}  // namespace crusher
