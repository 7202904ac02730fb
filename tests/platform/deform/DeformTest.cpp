/*
 * Checks that deformers reshape a mesh only where and when they should. The fixture holds a can, a
 * 1 x 2 x 1 box with a MeshDeformation, and a crusher carrying a taper. Tests attach a deformer,
 * tick the scene and measure the vertices that result, while the authored mesh must stay
 * unchanged.
 */
#include <gtest/gtest.h>

#include "core/Scene.h"
#include "deform/AttractorDeformer.h"
#include "deform/DeformSystem.h"
#include "deform/MeshDeformation.h"
#include "deform/TaperDeformer.h"
#include "render/MeshFilter.h"
#include "render/MeshShape.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

struct DeformTest : ::testing::Test {
    // Declared first because the members below are created from it, in the order they are written.
    Scene scene;
    SceneObject& crusher = scene.CreateObject("crusher");
    TaperDeformer& taper = crusher.AddComponent<TaperDeformer>();
    SceneObject& can = scene.CreateObject("can");
    MeshFilter& filter = can.AddComponent<MeshFilter>();
    MeshDeformation& deformation = can.AddComponent<MeshDeformation>();

    void SetUp() override {
        filter.sharedMesh(MeshShape::Box({1, 2, 1}).Build());
        taper.top = 0.0f;
        taper.bottom = -1.0f;
        taper.minimumWidth = 0.2f;
        taper.minimumDepth = 1.0f;
    }
    // Works in the mesh's own space: twice the largest |x| among vertices at height y, or 0 if
    // there are none.
    float WidthAt(float y) const {
        float width = 0.0f;
        for (const Vector3& v : filter.sharedMesh()->vertices) {
            if (std::abs(v.y - y) < 1e-4f) width = std::max(width, std::abs(v.x) * 2.0f);
        }
        return width;
    }
};

TEST_F(DeformTest, TheTaperNarrowsOnlyWhatHasPassedIntoIt) {
    const MeshRef authored = filter.sharedMesh();
    can.transform().position({0, 0, 0});  // the box spans y -1..1: its lower half is inside the taper
    deformation.AddDeformer(taper);
    scene.Tick(0.02f);
    EXPECT_NEAR(WidthAt(1.0f), 1.0f, 1e-4f) << "above the mouth: untouched";
    EXPECT_NEAR(WidthAt(-1.0f), 0.2f, 1e-4f) << "at the bottom: squeezed to the minimum";
    for (const Vector3& v : authored->vertices)
        EXPECT_NEAR(std::abs(v.x), 0.5f, 1e-5f) << "the shared mesh stays as authored";

    // Moving down squeezes more of it.
    can.transform().position({0, -1, 0});
    // The box now spans world y -2 to 0. Its lowest vertices lie below the taper's bottom at -1
    // and stay at the minimum width.
    scene.Tick(0.02f);
    EXPECT_NEAR(WidthAt(1.0f), 1.0f, 1e-4f) << "the top now sits at the mouth";
    EXPECT_NEAR(WidthAt(-1.0f), 0.2f, 1e-4f);
}

TEST_F(DeformTest, ObjectsWithoutDeformersAreNeverVisited) {
    const Mesh* authored = filter.sharedMesh().get();
    scene.Tick(0.02f);
    // FindSystem only looks and does not create: a MeshDeformation without deformers never brings
    // the system into being.
    EXPECT_EQ(scene.FindSystem<DeformSystem>(), nullptr);
    EXPECT_EQ(filter.sharedMesh().get(), authored) << "no copy of the mesh was made";
}

TEST_F(DeformTest, AttractorsPullOnlyWhileSwitchedOnAndWithForce) {
    auto& attractor = scene.CreateObject("vacuum").AddComponent<AttractorDeformer>();
    // Centred on the box's top face, whose corners are about 0.71 away and so within the radius of
    // 1.
    attractor.transform().position({0, 1, 0});
    attractor.radius = 1.0f;
    attractor.enabled(false);
    deformation.AddDeformer(attractor);
    scene.Tick(0.02f);
    EXPECT_NEAR(WidthAt(1.0f), 1.0f, 1e-4f);
    attractor.enabled(true);
    attractor.force = 0.5f;
    scene.Tick(0.02f);
    const MeshRef& deformed = filter.mesh();
    float topWidth = 0.0f;
    for (const Vector3& v : deformed->vertices) {
        if (v.y > 0.9f) topWidth = std::max(topWidth, std::abs(v.x) * 2.0f);
    }
    EXPECT_LT(topWidth, 1.0f);
}

}  // namespace
}  // namespace crusher
