#pragma once
// Runs the deformations that have active deformers, once per frame after the late callbacks.
// Deformation only shapes what is drawn, so a program that draws nothing (the headless runner) can
// switch it off for the whole process.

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

    static bool computing() { return computing_; }
    static void computing(bool value) { computing_ = value; }

  private:
    std::vector<Ref<MeshDeformation>> active_;
    inline static bool computing_ = true;
};

}  // namespace crusher
