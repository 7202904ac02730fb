/*
 * Checks the world bounds of mesh and line renderers and the rules for sharing meshes and
 * materials. Shared meshes and materials may be used by several objects; asking a renderer for its
 * own material, or a filter for its own mesh, makes a private copy on first use and gives the same
 * copy afterwards. Bounds are worked out from the shape and the object's transform, including
 * those of its parents.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <algorithm>
#include <stdexcept>

#include "core/Scene.h"
#include "render/LineRenderer.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"

namespace crusher {
namespace {

using test::ExpectNear;
using test::Need;

struct RendererTest : ::testing::Test {
    MeshRenderer& MakeBox(const Vector3& size, Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject("Box", parent);
        // Shared() gives equal sizes the same mesh object, which the test of mesh copying depends
        // on.
        object.AddComponent<MeshFilter>().sharedMesh(MeshShape::Box(size).Shared());
        return object.AddComponent<MeshRenderer>();
    }
    Scene scene;
};

TEST_F(RendererTest, WorldBoundsFollowRotationScaleAndParents) {
    struct Case {
        const char* what;
        Vector3 parentPosition, parentScale, position, euler, scale;
        // Expected results in world space. The box is 4 × 1 × 2 in each case, so its untransformed
        // extents are 2, 0.5 and 1.
        Vector3 center, extents;
    };
    // Under the scaled parent the centre is 10 + 2 × 1 = 12 and the extents double. For the eighth
    // turn, x and y both reach (2 + 0.5) × 0.7071, about 1.77, while z stays 1.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {2, 0.5f, 1}},
        {"scaled", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {0, 0, 0}, {4, 1.5f, 1}},
        // A quarter turn about y swaps the x and z extents.
        {"turned", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {1, 0.5f, 2}},
        // An eighth turn about z: the 4 × 1 footprint's corners reach (4 + 1) / 2 · √2 / 2 · 2 … on both
        // axes.
        {"turned 45",
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {0, 0, 45},
         {1, 1, 1},
         {0, 0, 0},
         {2.5f * 0.70710678f, 2.5f * 0.70710678f, 1}},
        {"under a scaled parent",
         {10, 0, 0},
         {2, 2, 2},
         {1, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {12, 0, 0},
         {4, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& parent = scene.CreateObject("Parent");
        parent.transform().localPosition(c.parentPosition);
        parent.transform().localScale(c.parentScale);
        MeshRenderer& box = MakeBox({4, 1, 2}, &parent.transform());
        box.transform().localPosition(c.position);
        box.transform().localEulerAngles(c.euler);
        box.transform().localScale(c.scale);
        const Bounds bounds = box.bounds();
        ExpectNear(bounds.center, c.center);
        ExpectNear(bounds.extents, c.extents);
    }
}

TEST_F(RendererTest, BoundsOfEveryRendererBelowAnObjectIncludingHiddenOnes) {
    SceneObject& root = scene.CreateObject("Root");
    MakeBox({1, 1, 1}, &root.transform()).transform().localPosition({-5, 0, 0});
    MeshRenderer& hidden = MakeBox({1, 1, 1}, &root.transform());
    hidden.transform().localPosition({5, 0, 0});
    hidden.sceneObject().SetActive(false);
    // The argument asks for inactive objects too; the hidden box must be found and must still have
    // usable bounds.
    const auto renderers = root.GetComponentsInChildren<Renderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    // Starts from a real renderer's bounds, because a default box could add a point that belongs
    // to no renderer.
    Bounds all = renderers[0]->bounds();
    for (const Renderer* r : renderers) all.Encapsulate(r->bounds());
    ExpectNear(all.min(), {-5.5f, -0.5f, -0.5f});
    ExpectNear(all.max(), {5.5f, 0.5f, 0.5f});
}

TEST_F(RendererTest, MaterialInstancesChangeWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Standard");
    shared->name("Crushable");
    shared->SetFloat("_Y", 1.0f);
    MeshRenderer& a = MakeBox({1, 1, 1});
    MeshRenderer& b = MakeBox({1, 1, 1});
    // The same material fills both slots, to show that copies are made per slot and not per
    // distinct material.
    a.sharedMaterials({shared, shared});
    b.sharedMaterials({shared});

    const auto instances = a.materials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0], shared);
    EXPECT_NE(instances[0], instances[1]) << "each slot gets its own copy";
    EXPECT_EQ(instances[0]->name(), "Crushable (Instance)");
    instances[0]->SetFloat("_Y", 0.25f);
    EXPECT_EQ(a.materials()[0], instances[0]) << "instances are made once";
    // material() is the first slot's instance, so it shows the value written through instances[0],
    // while the shared material keeps 1.
    EXPECT_FLOAT_EQ(a.material()->GetFloat("_Y"), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Y"), 1.0f);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(b.material()->GetFloat("_Y"), 1.0f);

    // Handing the instances back and reading them again keeps them; new shared materials get new copies.
    a.materials(instances);
    EXPECT_EQ(a.materials()[0], instances[0]);
    // Setting shared materials drops the earlier instances. The next read copies the shared
    // material again, so "_Y" is back at 1 and not 0.25.
    a.sharedMaterials({shared});
    EXPECT_NE(a.materials()[0], instances[0]);
    EXPECT_FLOAT_EQ(a.material()->GetFloat("_Y"), 1.0f);
}

TEST_F(RendererTest, EveryMaterialInMemoryIsListedUntilItDies) {
    // Compares addresses only and never reads through the pointer, so it may be given one whose
    // material has already been destroyed.
    const auto listed = [](const Material* m) {
        const auto all = Material::AllMaterials();
        return std::find(all.begin(), all.end(), m) != all.end();
    };
    auto shared = std::make_shared<Material>();
    MeshRenderer& renderer = MakeBox({1, 1, 1});
    renderer.sharedMaterial(shared);
    // A raw pointer that does not keep the instance alive; the renderer is its only owner, so
    // emptying the slots below destroys it.
    Material* instance = renderer.material();
    EXPECT_TRUE(listed(shared.get()));
    EXPECT_TRUE(listed(instance));
    renderer.sharedMaterials({});
    EXPECT_FALSE(listed(instance)) << "an instance nobody holds is gone";
}

TEST_F(RendererTest, MeshFilterCopiesTheSharedMeshOnFirstChange) {
    MeshRenderer& a = MakeBox({1, 1, 1});
    MeshRenderer& b = MakeBox({1, 1, 1});
    MeshFilter& filterA = Need<MeshFilter>(a);
    const MeshRef shared = filterA.sharedMesh();
    EXPECT_EQ(Need<MeshFilter>(b).sharedMesh(), shared) << "equal shapes share one mesh";

    // The first call to mesh() makes the copy, and the filter keeps it, so this reference stays
    // good while the filter holds that mesh.
    Mesh& own = *filterA.mesh();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(filterA.mesh().get(), &own);
    own.vertices[0] = {9, 9, 9};
    // Writing to the copy must leave the shared mesh alone, as the other box still draws it.
    EXPECT_NE(shared->vertices[0], own.vertices[0]);
    EXPECT_EQ(filterA.sharedMesh().get(), &own) << "the copy is what the filter draws from now on";
}

TEST_F(RendererTest, LineRendererPointsAndBounds) {
    auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    line.positionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {4, 2, 0});
    // Growing from two points to three fills the new place with the last point, (4, 2, 0). Index 3
    // is then one past the end and throws.
    line.positionCount(3);
    EXPECT_EQ(line.GetPosition(2), Vector3(4, 2, 0)) << "new points repeat the last one";
    EXPECT_THROW(line.GetPosition(3), std::out_of_range);
    EXPECT_THROW(line.SetPosition(-1, {}), std::out_of_range);
    line.widthMultiplier(0.5f);
    // Half the width of 0.5 is added on every side, z included, so the points from (0, 0, 0) to
    // (4, 2, 0) give bounds from -0.25 to 4.25 along x.
    ExpectNear(line.bounds().min(), {-0.25f, -0.25f, -0.25f});
    ExpectNear(line.bounds().max(), {4.25f, 2.25f, 0.25f});

    // Local points move with the object.
    line.useWorldSpace(false);
    line.transform().position({10, 0, 0});
    ExpectNear(line.bounds().center, {12, 1, 0});
}

}  // namespace
}  // namespace crusher
