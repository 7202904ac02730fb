/*
 * Visits the renderers below this object, looks up each material slot by its key and puts in the
 * material of the active colour group. The group is chosen once per pass by ActiveColorGroup,
 * where the explicit selection overrides `activeColorGroup` while it is enabled. Changing either
 * field has no visible effect until Switch runs again.
 */
#include "presentation/ArtColorSupport.h"

#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "render/Renderer.h"

namespace crusher {

namespace {
// Masks and hidden helper materials belong to the effect that placed them, not to the art scheme.
bool Untouchable(const Material& material) {
    const std::string& shader = material.shaderName();
    return shader.find("Sprites/Mask") != std::string::npos || shader.find("Hidden") != std::string::npos;
}
}  // namespace

void ArtColorSupport::OnLevelLoad() {
    Switch();
}

void ArtColorSupport::Switch() {
    const ColorGroups group = ActiveColorGroup();
    for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>(true)) {
        // The slots are edited in this local list and handed back as a whole below.
        std::vector<MaterialRef> slots = renderer->sharedMaterials();
        for (std::size_t p = 0; p < slots.size(); ++p) {
            // An empty slot is not skipped, so it can still be filled from `matSets`.
            if (slots[p] && Untouchable(*slots[p])) continue;
            // The key uses the object's name alone, so renderers on objects of the same name share
            // their entries.
            const std::string key = renderer->sceneObject().name() + std::to_string(p);
            const auto set = matSets.find(key);
            // A slot without an entry is simply not part of the scheme and keeps its material
            // silently; only an entry lacking the active group counts as an error.
            if (set == matSets.end()) continue;
            const auto material = set->second.find(group);
            if (material == set->second.end()) {
                // Scene data fault: report it and leave that slot as it is rather than blank it.
                Log::Error("ArtColorSupport: matSets[\"" + key + "\"] has no material for the group " +
                           std::string(EnumName(group)));
                continue;
            }
            slots[p] = material->second;
        }
        renderer->materials(std::move(slots));
    }
}

void ArtColorSupport::Reflect(TypeBuilder<ArtColorSupport>& type) {
    type.Field("ColorGroupSkyBoxes", &ArtColorSupport::ColorGroupSkyBoxes)
        .Field("EnableColorGroupSelection", &ArtColorSupport::EnableColorGroupSelection)
        .Field("ColorGroupSelection", &ArtColorSupport::ColorGroupSelection)
        .Field("activeColorGroup", &ArtColorSupport::activeColorGroup)
        .Field("matSets", &ArtColorSupport::matSets)
        .Method("OnLevelLoad", &ArtColorSupport::OnLevelLoad)
        .Method("Switch", &ArtColorSupport::Switch);
}

}  // namespace crusher
