/*
 * Keeps the member list and derives a box and a centre from it. Both, like isEmpty, count a member
 * only while its target resolves and its weight is above zero; other members stay listed but are
 * skipped. Weight pulls the centre but leaves the box size alone.
 */
#include "rig/CameraTargetGroup.h"

#include <algorithm>

#include "core/Transform.h"

namespace crusher {

// Duplicates are kept: a target added twice counts twice in Center, and RemoveMember takes out the
// first entry only.
void CameraTargetGroup::AddMember(Transform& target, float weight, float radius) {
    targets_.push_back({Ref<Transform>(target), weight, radius});
}

void CameraTargetGroup::RemoveMember(const Transform& target) {
    const int index = FindMember(target);
    if (index >= 0) targets_.erase(targets_.begin() + index);
}

int CameraTargetGroup::FindMember(const Transform& target) const {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].target.get() == &target) return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::isEmpty() const {
    return std::none_of(targets_.begin(), targets_.end(),
                        [](const Target& t) { return t.target && t.weight > 0.0f; });
}

std::optional<Bounds> CameraTargetGroup::BoundingBox() const {
    std::optional<Bounds> box;
    for (const Target& member : targets_) {
        const Transform* target = member.target.get();
        if (!target || member.weight <= 0.0f) continue;
        // A cube with the radius as half its side, so the box covers the member's whole sphere.
        const Bounds sphere{target->position(), Vector3(member.radius)};
        if (box) {
            box->Encapsulate(sphere);
        } else {
            box = sphere;
        }
    }
    return box;
}

std::optional<Vector3> CameraTargetGroup::Center() const {
    Vector3 sum(0.0f);
    float weights = 0.0f;
    for (const Target& member : targets_) {
        const Transform* target = member.target.get();
        if (!target || member.weight <= 0.0f) continue;
        sum += target->position() * member.weight;
        weights += member.weight;
    }
    if (weights <= 0.0f) return std::nullopt;
    // Positions 0 and 10 with weights 1 and 3 give 30 / 4 = 7.5.
    return sum / weights;
}

void CameraTargetGroup::Reflect(TypeBuilder<CameraTargetGroup>&) {}

}  // namespace crusher
