#include "physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "io/Log.h"
#include "physics/BulletMath.h"
#include "physics/ColliderShape.h"

namespace crusher {

namespace {
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource source = nullptr;
    return source;
}

// Hulls with more corners than this are simplified: contact cost grows with every corner.
constexpr int kMaximumHullVertices = 64;

ColliderShape BuildHull(const Mesh& mesh, const Vector3& scale) {
    std::vector<float> coordinates;
    coordinates.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        const Vector3 p = v * scale;
        coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
    }
    // Shrinking the hull by the margin that Bullet then adds back keeps the piece its drawn size.
    btConvexHullComputer hull;
    const btScalar shrunk = hull.compute(coordinates.data(), 3 * static_cast<int>(sizeof(float)),
                                         static_cast<int>(mesh.vertices.size()), kShapeMargin, 0.25f);
    ColliderShape out;
    if (hull.vertices.size() == 0) return out;

    btVector3 lo = hull.vertices[0], hi = hull.vertices[0];
    for (int i = 1; i < hull.vertices.size(); ++i) {
        lo.setMin(hull.vertices[i]);
        hi.setMax(hull.vertices[i]);
    }
    // The shape sits at its own centre, so a body made of it turns about that centre.
    const btVector3 middle = (lo + hi) * 0.5f;
    auto shape = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i] - middle, false);
    shape->recalcLocalAabb();
    shape->setMargin(std::max(shrunk, kMinimumExtent));
    if (shape->getNumPoints() > kMaximumHullVertices) {
        btShapeHull simplified(shape.get());
        simplified.buildHull(shape->getMargin());
        auto reduced = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < simplified.numVertices(); ++i)
            reduced->addPoint(simplified.getVertexPointer()[i], false);
        reduced->recalcLocalAabb();
        reduced->setMargin(shape->getMargin());
        shape = std::move(reduced);
    }
    out.shape = std::move(shape);
    out.center = ToVector3(middle);
    return out;
}

ColliderShape BuildTriangles(const Mesh& mesh, const Vector3& scale) {
    ColliderShape out;
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    triangles->preallocateVertices(static_cast<int>(mesh.vertices.size()));
    for (const Vector3& v : mesh.vertices) triangles->findOrAddVertex(ToBullet(v * scale), false);
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        triangles->addTriangleIndices(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
    }
    if (triangles->getNumTriangles() == 0) return out;
    out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    out.triangles = std::move(triangles);
    return out;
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

void MeshCollider::sharedMesh(MeshRef mesh) {
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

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
        ColliderShape hull = BuildHull(*mesh, scale);
        if (!hull.shape) Log::Error("MeshCollider on '" + sceneObject().name() + "': the mesh has no volume");
        return hull;
    }
    ColliderShape surface = BuildTriangles(*mesh, scale);
    if (!surface.shape)
        Log::Error("MeshCollider on '" + sceneObject().name() + "': the mesh has no triangles");
    return surface;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Field("convex", &MeshCollider::convex_);
}

}  // namespace crusher
