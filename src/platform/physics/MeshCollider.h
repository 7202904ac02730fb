#pragma once
// A collider shaped by a triangle mesh. A convex one is the mesh's convex hull, built at run time (a
// fractured piece gets one when it breaks free); a concave one is the triangle surface itself and is
// for static scenery: where a concave mesh moves with a rigid body or is a trigger, its hull stands in.

#include "physics/Collider.h"
#include "render/Mesh.h"

namespace crusher {

class SceneObject;

class MeshCollider final : public Collider {
  public:
    bool convex() const { return convex_; }
    void convex(bool value);
    // The mesh to collide with; when none is set, the object's own mesh (see SetMeshSource).
    const MeshRef& sharedMesh() const { return sharedMesh_; }
    void sharedMesh(MeshRef mesh);

    // Where a mesh collider without a mesh of its own finds its object's mesh; rendering points it at
    // the object's mesh filter.
    using MeshSource = MeshRef (*)(const SceneObject& object);
    static void SetMeshSource(MeshSource source);

    static void Reflect(TypeBuilder<MeshCollider>& type);

  private:
    ColliderShape BuildShape(const Vector3& scale, bool convex) const override;
    MeshRef ResolveMesh() const;

    bool convex_ = false;
    MeshRef sharedMesh_;
};

}  // namespace crusher
