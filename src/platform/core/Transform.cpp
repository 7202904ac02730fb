/*
 * Stores a pose as local position, rotation and scale and works out the world values lazily. Each
 * setter writes local fields and then calls MarkDirty, which flags this transform and its whole
 * subtree; the next world read goes through UpdateWorld, which brings the parents up to date
 * first. World-space setters convert through the parent, so the local fields stay the single
 * source of truth. parent_ and children_ are plain pointers that mirror each other, so a link has
 * to be made or cut on both sides.
 */
#include "core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace crusher {

Transform::~Transform() {
    // The scene detaches children before it frees a hierarchy; this guards transforms freed on their own.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children are only unlinked, not destroyed; otherwise their parent_ would point at freed
    // memory.
    for (Transform* child : children_) child->parent_ = nullptr;
}

// Visits the whole subtree even where a node is already dirty, because hasChanged may have been
// cleared since and poseVersion_ has to count every change, read or not.
void Transform::MarkDirty() {
    hasChanged = true;
    inverseDirty_ = true;
    ++poseVersion_;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// The recursion through the parent's getters ends at the root or at the first ancestor whose cache
// is still valid.
void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Normalizing at each level keeps rounding error from building up along a deep chain.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = Vector3(localToWorld_[3]);
    worldDirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies the scales axis by axis up to the root and ignores rotation, so it is only
// approximate below a rotated, unevenly scaled chain. A local x of 2 under a parent x of 3 gives
// 6.
Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
    return scale;
}

void Transform::position(const Vector3& value) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
    MarkDirty();
}

void Transform::rotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left: a world yaw
    // of 120 degrees under a parent yawed by 90 leaves a local yaw of 30.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * value) : glm::normalize(value);
    MarkDirty();
}

void Transform::localPosition(const Vector3& value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::localRotation(const Quaternion& value) {
    localRotation_ = glm::normalize(value);
    MarkDirty();
}

void Transform::localScale(const Vector3& value) {
    localScale_ = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rotation);
    } else {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
    }
    MarkDirty();
}

// Puts back this transform's flag as it was, so a change already pending is not lost. poseVersion
// still rises, and descendants still get hasChanged set.
void Transform::SetWorldPoseFromPhysics(const Vector3& position, const Quaternion& rotation) {
    const bool wasChanged = hasChanged;
    SetPositionAndRotation(position, rotation);
    hasChanged = wasChanged;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // UpdateWorld clears worldDirty_ alone, so inverseDirty_ is what remembers that the inverse is
    // still stale after a plain world read.
    if (worldDirty_ || inverseDirty_) {
        worldToLocal_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so parenting a transform to itself is refused too, and throws
    // before anything is modified. A cycle would make MarkDirty and the walks up the parents
    // endless.
    for (const Transform* t = newParent; t; t = t->parent_) {
        if (t == this) throw std::invalid_argument("SetParent: a transform cannot become its own descendant");
    }
    // Read while the old parent is still linked: after the switch, lossyScale would already walk
    // the new chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            const Vector3 parentScale = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 3 becomes a local 2; an axis the parent
            // flattens to zero gets 0 instead of a division by zero.
            localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child index " + std::to_string(index) + " is out of range (" +
                                std::to_string(childCount()) + " children)");
    }
    return *children_[static_cast<std::size_t>(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// A linear search among the parent's children; a root reports 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace crusher
