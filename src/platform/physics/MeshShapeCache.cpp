#include "physics/MeshShapeCache.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

#include "physics/BulletMath.h"

namespace crusher {

namespace {
// Hulls with more corners than this are simplified: contact cost grows with every corner.
constexpr int kMaximumHullVertices = 64;

// FNV-1a over the vertex and index data: a mesh edited in place is not mistaken for what it was.
std::uint64_t Fingerprint(const Mesh& mesh) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
    mix(mesh.triangles.data(), mesh.triangles.size() * sizeof(std::uint32_t));
    return hash;
}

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
    auto shape = std::make_shared<btConvexHullShape>();
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i] - middle, false);
    shape->recalcLocalAabb();
    shape->setMargin(std::max(shrunk, kMinimumExtent));
    if (shape->getNumPoints() > kMaximumHullVertices) {
        btShapeHull simplified(shape.get());
        simplified.buildHull(shape->getMargin());
        auto reduced = std::make_shared<btConvexHullShape>();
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

// A triangle surface together with the vertex data it reads.
struct SurfaceData {
    btTriangleMesh triangles{true, false};
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

ColliderShape BuildSurface(const Mesh& mesh, const Vector3& scale) {
    auto surface = std::make_shared<SurfaceData>();
    btTriangleMesh& triangles = surface->triangles;
    triangles.preallocateVertices(static_cast<int>(mesh.vertices.size()));
    for (const Vector3& v : mesh.vertices) triangles.findOrAddVertex(ToBullet(v * scale), false);
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        triangles.addTriangleIndices(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
    }
    ColliderShape out;
    if (triangles.getNumTriangles() == 0) return out;
    surface->shape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
    // Shares ownership of the whole surface, points at its shape.
    out.shape = std::shared_ptr<btCollisionShape>(surface, surface->shape.get());
    return out;
}
}  // namespace

std::vector<MeshShapeCache::Entry>& MeshShapeCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

ColliderShape MeshShapeCache::Find(const MeshRef& mesh, const Vector3& scale, bool hull,
                                   std::uint64_t contents) {
    for (const Entry& entry : Entries()) {
        if (entry.hull != hull || entry.contents != contents || entry.scale != scale) continue;
        if (entry.mesh.lock() != mesh) continue;
        return {entry.shape, entry.center};
    }
    return {};
}

void MeshShapeCache::Keep(const MeshRef& mesh, const Vector3& scale, bool hull, std::uint64_t contents,
                          const ColliderShape& built) {
    auto& entries = Entries();
    // Entries go with their mesh, and with what their mesh no longer holds (colliders that use such a
    // shape keep their own reference to it).
    std::erase_if(entries, [&](const Entry& e) {
        if (e.mesh.expired()) return true;
        return e.hull == hull && e.scale == scale && e.contents != contents && e.mesh.lock() == mesh;
    });
    if (built.shape) entries.push_back({mesh, scale, contents, hull, built.shape, built.center});
}

ColliderShape MeshShapeCache::Hull(const MeshRef& mesh, const Vector3& scale) {
    const std::uint64_t contents = Fingerprint(*mesh);
    if (ColliderShape found = Find(mesh, scale, true, contents); found.shape) return found;
    ColliderShape built = BuildHull(*mesh, scale);
    Keep(mesh, scale, true, contents, built);
    return built;
}

ColliderShape MeshShapeCache::Surface(const MeshRef& mesh, const Vector3& scale) {
    const std::uint64_t contents = Fingerprint(*mesh);
    if (ColliderShape found = Find(mesh, scale, false, contents); found.shape) return found;
    ColliderShape built = BuildSurface(*mesh, scale);
    Keep(mesh, scale, false, contents, built);
    return built;
}

}  // namespace crusher
