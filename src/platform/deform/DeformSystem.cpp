/*
 * Holds the deformations to visit each frame, without duplicates, and drops those that are gone or
 * inactive before running the rest. A dropped one returns only through Add, which MeshDeformation
 * calls when it is enabled or given a deformer.
 */
#include "deform/DeformSystem.h"

#include <algorithm>

#include "core/Scene.h"
#include "deform/MeshDeformation.h"

namespace crusher {

void DeformSystem::Add(MeshDeformation& deformation) {
    if (std::find(active_.begin(), active_.end(), &deformation) == active_.end())
        active_.emplace_back(deformation);
}

void DeformSystem::Remove(const MeshDeformation& deformation) {
    std::erase_if(active_, [&](const Ref<MeshDeformation>& r) { return r.get() == &deformation; });
}

void DeformSystem::OnLateUpdate() {
    if (!computing_) return;
    std::erase_if(active_, [](const Ref<MeshDeformation>& r) { return !r || !r->isActiveAndEnabled(); });
    // Indexing stays valid if active_ grows during the loop.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        MeshDeformation* deformation = active_[i].get();
        if (deformation->hasActiveDeformer()) Scene::Guarded([&] { deformation->Apply(); });
    }
}

}  // namespace crusher
