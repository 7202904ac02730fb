#pragma once
// Convex hulls and triangle surfaces built from meshes, shared by every collider of the same mesh at
// the same scale: a template spawned again and again builds its hull once. An entry lives as long as its
// mesh does, whether or not a collider uses the shape right now (the next spawn of a template usually
// comes after the last one was crushed); a mesh whose vertices have changed since gets a new one.

#include <cstdint>
#include <vector>

#include "physics/ColliderShape.h"
#include "render/Mesh.h"

namespace crusher {

class MeshShapeCache {
  public:
    // The mesh's convex hull, shrunk by the margin Bullet adds back; none for a mesh without volume.
    static ColliderShape Hull(const MeshRef& mesh, const Vector3& scale);
    // The mesh's triangles, for static scenery; none for a mesh without triangles.
    static ColliderShape Surface(const MeshRef& mesh, const Vector3& scale);

  private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        Vector3 scale;
        std::uint64_t contents;
        bool hull;
        std::shared_ptr<btCollisionShape> shape;
        Vector3 center;
    };
    static ColliderShape Find(const MeshRef& mesh, const Vector3& scale, bool hull, std::uint64_t contents);
    static void Keep(const MeshRef& mesh, const Vector3& scale, bool hull, std::uint64_t contents,
                     const ColliderShape& built);
    static std::vector<Entry>& Entries();
};

}  // namespace crusher
