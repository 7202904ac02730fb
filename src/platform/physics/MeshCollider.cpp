/*
 * Picks the mesh a collider uses and gets its Bullet shape from MeshShapeCache, as a convex hull
 * or as a triangle surface. Missing or unusable meshes are logged and give an empty ColliderShape
 * instead of throwing.
 */
#include "physics/MeshCollider.h"

#include <string>

#include "core/SceneObject.h"
#include "io/Log.h"
#include "physics/ColliderShape.h"
#include "physics/MeshShapeCache.h"

namespace crusher {

namespace {
// A function-local static, so the source can be set during static initialisation of other files.
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source = nullptr;
    return source;
}

}  // namespace

void MeshCollider::SetMeshSource(MeshSource source) {
    Source() = source;
}

void MeshCollider::convex(bool value) {
    if (convex_ == value) return;
    convex_ = value;
    ShapeChanged();
}

// Marks the shape dirty even for the same mesh, so assigning it again makes a mesh edited in place
// be read anew.
void MeshCollider::sharedMesh(MeshRef mesh) {
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

// The collider's own mesh wins; the result is null when there is neither a mesh nor a source.
MeshRef MeshCollider::ResolveMesh() const {
    if (sharedMesh_) return sharedMesh_;
    return Source() ? Source()(sceneObject()) : nullptr;
}

ColliderShape MeshCollider::BuildShape(const Vector3& scale, bool convex) const {
    const MeshRef mesh = ResolveMesh();
    if (!mesh || mesh->vertices.empty()) {
        Log::Error("MeshCollider on '" + sceneObject().name() + "' has no mesh; it collides with nothing");
        return {};
    }
    if (convex_ || convex) {
        if (!convex_) {
            Log::Error("MeshCollider on '" + sceneObject().name() +
                       "' is concave but moves with a rigid body or is a trigger; its convex hull stands in");
        }
        ColliderShape hull = MeshShapeCache::Hull(mesh, scale);
        if (!hull.shape) Log::Error("MeshCollider on '" + sceneObject().name() + "': the mesh has no volume");
        return hull;
    }
    ColliderShape surface = MeshShapeCache::Surface(mesh, scale);
    if (!surface.shape)
        Log::Error("MeshCollider on '" + sceneObject().name() + "': the mesh has no triangles");
    return surface;
}

// sharedMesh_ is not reflected, so it has to be set from code.
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Field("convex", &MeshCollider::convex_);
}

}  // namespace crusher
