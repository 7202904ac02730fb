#pragma once
// Runs the deformations that have active deformers, once per frame after the late callbacks.

#include <vector>

#include "core/Ref.h"
#include "core/SceneSystem.h"

namespace crusher {

class MeshDeformation;
class Scene;

class DeformSystem : public SceneSystem {
public:
    explicit DeformSystem(Scene&) {}
    void Add(MeshDeformation& deformation);
    void Remove(const MeshDeformation& deformation);
    std::size_t activeCount() const { return active_.size(); }

    void OnLateUpdate() override;

private:
    std::vector<Ref<MeshDeformation>> active_;
};

}  // namespace crusher
