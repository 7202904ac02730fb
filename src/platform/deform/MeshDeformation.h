#pragma once
// The deformation of one object's mesh: the deformers added to it reshape a copy of its mesh filter's
// mesh once per frame, after the late callbacks. The authored mesh is never changed, and an object with
// no active deformer costs nothing.

#include <vector>

#include "core/Component.h"
#include "core/TypeRegistry.h"
#include "deform/Deformer.h"
#include "render/Mesh.h"

namespace crusher {

class MeshDeformation : public Component {
  public:
    struct Entry {
        Ref<Deformer> deformer;
        bool active = true;
    };

    // Deformers authored with the object (attractors that code switches on later); added at Awake.
    std::vector<Ref<Deformer>> initialDeformers;

    void AddDeformer(Deformer& deformer, bool active = true);
    void RemoveDeformer(const Deformer& deformer);
    const std::vector<Entry>& deformers() const { return deformers_; }
    bool hasActiveDeformer() const;

    // Rebuilds the deformed mesh now from the authored one.
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshDeformation>& type);

  private:
    void Register();
    std::vector<Entry> deformers_;
    MeshRef original_;
    std::vector<Vector3> scratch_;
};

}  // namespace crusher
