#include "physics/MeshShapeCache.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsScene.h"

namespace crusher {
namespace {

TEST(MeshShapeCache, AHullOutlivesItsCollidersAndGoesWithItsMesh) {
    MeshRef mesh = test::CubeMesh();
    std::weak_ptr<btCollisionShape> first = MeshShapeCache::Hull(mesh, Vector3(1.0f)).shape;
    // The last object of a template is often crushed before the next one spawns.
    ASSERT_FALSE(first.expired()) << "kept while its mesh lives, with no collider holding it";
    EXPECT_EQ(MeshShapeCache::Hull(mesh, Vector3(1.0f)).shape, first.lock()) << "not built again";
    EXPECT_NE(MeshShapeCache::Hull(mesh, Vector3(2.0f)).shape, first.lock()) << "another scale, another hull";

    mesh->vertices[0] += Vector3(-0.5f);
    EXPECT_NE(MeshShapeCache::Hull(mesh, Vector3(1.0f)).shape, first.lock()) << "edited in place: rebuilt";

    mesh.reset();
    MeshShapeCache::Hull(test::CubeMesh(), Vector3(1.0f));  // any later build sweeps the cache
    EXPECT_TRUE(first.expired()) << "freed with its mesh";
}

}  // namespace
}  // namespace crusher
