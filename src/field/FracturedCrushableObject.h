#pragma once
// The crushable that breaks apart: when crushed it freezes and loses its collider, its pieces fall loose
// as physics bodies, pieces that are deforming crushables are squeezed by the same crusher one by one,
// it pays its reward at once, and it disappears with everything under it 10 s later.

#include <vector>

#include "core/TypeRegistry.h"
#include "field/CrushableObject.h"

namespace crusher {

class FracturedCrushableObject : public CrushableObject {
  public:
    std::vector<Ref<SceneObject>> fractures;
    bool canCrushPiece = false;
    bool isHullCollider = false;

    void Start() override {}
    void Crush() override;

    static void Reflect(TypeBuilder<FracturedCrushableObject>& type);
};

}  // namespace crusher
