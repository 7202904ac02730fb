/*
 * Manages a renderer's material slots and its listing in the scene's RenderRegistry. Asking for
 * materials() swaps shared materials in the slots for private copies, and instances_ remembers
 * which ones those are. Assignments go through sharedMaterials, which prunes that memory.
 */
#include "render/Renderer.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "render/MaterialAsset.h"
#include "render/RenderRegistry.h"

namespace crusher {

void Renderer::sharedMaterials(std::vector<MaterialRef> value) {
    slots_ = std::move(value);
    // Keep only the copies still in use; the others belong to whoever holds them now.
    std::erase_if(instances_, [&](const MaterialRef& own) {
        return std::find(slots_.begin(), slots_.end(), own) == slots_.end();
    });
}

// Replaces the first slot only, or creates it when there is none, and assigns the whole list so
// the pruning of unused copies runs here too.
void Renderer::sharedMaterial(MaterialRef value) {
    std::vector<MaterialRef> slots = slots_;
    if (slots.empty()) {
        slots.push_back(std::move(value));
    } else {
        slots.front() = std::move(value);
    }
    sharedMaterials(std::move(slots));
}

const std::vector<MaterialRef>& Renderer::materials() {
    for (MaterialRef& slot : slots_) {
        // Empty slots stay empty, and existing copies are kept, so repeated calls return the same
        // objects. One shared material in two slots yields two separate copies.
        if (!slot || std::find(instances_.begin(), instances_.end(), slot) != instances_.end()) continue;
        auto copy = std::make_shared<Material>(*slot);
        copy->name(slot->name() + " (Instance)");
        slot = copy;
        instances_.push_back(std::move(copy));
    }
    return slots_;
}

Material* Renderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all.front().get();
}

void Renderer::OnEnable() {
    scene().GetSystem<RenderRegistry>().Add(*this);
}

void Renderer::OnDisable() {
    // Looks the registry up without requiring it: with none there is nothing to leave.
    if (auto* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

void Renderer::Reflect(TypeBuilder<Renderer>& type) {
    type.Field("materials", &Renderer::slots_);
}

}  // namespace crusher
