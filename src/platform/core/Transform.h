#pragma once
// Position, rotation and scale of a scene object within the parent/child hierarchy.
// World values are derived from the parent chain on demand and cached until something above changes.

#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

class Transform final : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    // World space.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    void eulerAngles(const Vector3& degrees) { rotation(EulerToQuaternion(degrees)); }
    Vector3 lossyScale() const;

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& value);
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& value);
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void localEulerAngles(const Vector3& degrees) { localRotation(EulerToQuaternion(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& value);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, childCount).
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

    // Set whenever the world pose changes (here or above); the physics layer clears it after syncing.
    bool hasChanged = false;
    // Counts the changes of the world pose, so a reader can tell whether it moved since it last looked.
    std::uint64_t poseVersion() const { return poseVersion_; }

    // Changes the world pose without marking it changed: for the physics layer writing bodies back.
    void SetWorldPoseFromPhysics(const Vector3& position, const Quaternion& rotation);

  private:
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t poseVersion_ = 0;

    mutable bool worldDirty_ = true;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_ = IdentityRotation();
    // The inverse is made on demand: placing children in world space needs it, most reads do not.
    mutable bool inverseDirty_ = true;
    mutable Matrix4 worldToLocal_{1.0f};
};

}  // namespace crusher
