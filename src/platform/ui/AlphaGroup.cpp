/*
 * Works out how faded and how responsive an element is by walking from its own object up to the
 * root and folding in the enabled group of each object on the way.
 */
#include "ui/AlphaGroup.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace crusher {

AlphaGroup::Effect AlphaGroup::Combined(const Component& element) {
    Effect effect;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        const AlphaGroup* group = t->sceneObject().GetComponent<AlphaGroup>();
        if (!group || !group->enabled()) continue;
        effect.alpha *= group->alpha_;
        effect.interactable = effect.interactable && group->interactable_;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
        // Tested after this group's own values are folded in: alphas of 0.5 here and 0.4 above
        // give 0.5 with the flag set, 0.2 without.
        if (group->ignoreParentGroups_) break;
    }
    return effect;
}

void AlphaGroup::Reflect(TypeBuilder<AlphaGroup>& type) {
    type.Field("alpha", &AlphaGroup::alpha_)
        .Field("interactable", &AlphaGroup::interactable_)
        .Field("blocksRaycasts", &AlphaGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &AlphaGroup::ignoreParentGroups_);
}

}  // namespace crusher
