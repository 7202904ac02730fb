/*
 * Collects deformers for one mesh and runs them over its vertices in world space. Having at least
 * one deformer while enabled puts the component into DeformSystem, which then calls Apply in each
 * frame where a deformer is active. Apply goes from the kept original through scratch_ to the
 * filter's mesh.
 */
#include "deform/MeshDeformation.h"

#include <algorithm>

#include "core/Scene.h"
#include "deform/DeformSystem.h"
#include "render/MeshFilter.h"

namespace crusher {

// Duplicates are not filtered: a deformer added twice acts twice, and RemoveDeformer takes out
// both entries.
void MeshDeformation::AddDeformer(Deformer& deformer, bool active) {
    deformers_.push_back({Ref<Deformer>(deformer), active});
    Register();
}

void MeshDeformation::RemoveDeformer(const Deformer& deformer) {
    std::erase_if(deformers_, [&](const Entry& e) { return e.deformer.get() == &deformer; });
}

bool MeshDeformation::hasActiveDeformer() const {
    return std::any_of(deformers_.begin(), deformers_.end(), [](const Entry& e) {
        return e.active && e.deformer && e.deformer->isActiveAndEnabled();
    });
}

// Can be called repeatedly, since DeformSystem::Add ignores a deformation it already holds.
void MeshDeformation::Register() {
    // Only objects that have deformers at all are visited each frame.
    if (isActiveAndEnabled() && !deformers_.empty()) scene().GetSystem<DeformSystem>().Add(*this);
}

void MeshDeformation::Awake() {
    for (const Ref<Deformer>& deformer : initialDeformers) {
        if (deformer) deformers_.push_back({deformer, true});
    }
}

void MeshDeformation::OnEnable() {
    Register();
}

void MeshDeformation::OnDisable() {
    if (auto* system = scene().FindSystem<DeformSystem>()) system->Remove(*this);
}

void MeshDeformation::Apply() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter)
        throw MissingReference("MissingReference: MeshDeformation on '" + sceneObject().name() +
                               "' has no MeshFilter");
    // Captured once, before mesh() is called, so every run starts from the authored vertices. Fed
    // its own output, a taper factor of 0.15 would become 0.0225 on the second run.
    if (!original_) original_ = filter->sharedMesh();
    if (!original_) return;
    const MeshRef& target = filter->mesh();
    const Matrix4& toWorld = transform().localToWorldMatrix();
    const Matrix4 toLocal = glm::inverse(toWorld);
    scratch_.resize(original_->vertices.size());
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        scratch_[i] = Vector3(toWorld * Vector4(original_->vertices[i], 1.0f));
    }
    // Each deformer receives the result of the one before it, so the order of adding matters.
    for (const Entry& entry : deformers_) {
        if (entry.active && entry.deformer && entry.deformer->isActiveAndEnabled())
            entry.deformer->Deform(scratch_);
    }
    target->vertices.resize(scratch_.size());
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        target->vertices[i] = Vector3(toLocal * Vector4(scratch_[i], 1.0f));
    }
    // Both are derived from the vertex positions and would otherwise still describe the previous
    // shape.
    target->RecalculateNormals();
    target->RecalculateBounds();
}

void MeshDeformation::Reflect(TypeBuilder<MeshDeformation>& type) {
    type.Field("deformers", &MeshDeformation::initialDeformers);
}

}  // namespace crusher
