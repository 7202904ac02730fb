/*
 * Replaces the members of the camera's target group with the crushers it is given, each with a
 * radius that depends on its level.
 */
#include "field/CameraManager.h"

#include "core/Transform.h"
#include "field/Crusher.h"
#include "rig/CameraTargetGroup.h"

namespace crusher {

void CameraManager::Awake() {
    Instance = Ref<CameraManager>(this);
}

float CameraManager::RadiusOf(CrusherLevel level) {
    switch (level) {
        case CrusherLevel::Small:
            return 0.4f;
        case CrusherLevel::Middle:
            return 0.55f;
        case CrusherLevel::XL:
            return 0.7f;
    }
    // Reached only by a value outside the three levels, such as one cast from a number.
    return 0.0f;
}

void CameraManager::AddTarget(const std::vector<Ref<Crusher>>& newTargets) {
    // Empty the group from a copy of its members, whatever removal does to the group's own list.
    const std::vector<CameraTargetGroup::Target> members = targetGroup->members();
    for (const auto& member : members) {
        if (member.target) targetGroup->RemoveMember(*member.target);
    }
    for (const Ref<Crusher>& crusher : newTargets) {
        // Each crusher needs a child 0. Weights are equal, so a Small and an XL differ only in
        // radius, 0.4 against 0.7.
        targetGroup->AddMember(crusher->transform().GetChild(0), 1.0f, RadiusOf(crusher->GetCrusherLevel()));
    }
}

void CameraManager::Reflect(TypeBuilder<CameraManager>& type) {
    type.Field("targetGroup", &CameraManager::targetGroup);
}

}  // namespace crusher
