/*
 * Checks what ray queries and layer rules let through. A fixed row of obstacles along +x is
 * queried with several masks, trigger rules and lengths, and the list of all hits has to agree
 * with the single closest hit. Further tests query between steps, after colliders were moved,
 * switched off or added, and tell the child colliders of one body apart. The last suite drops a
 * crate towards a floor and a trigger zone whose layer is either ignored or not.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/SphereCollider.h"
#include "platform/physics/PhysicsScene.h"

namespace crusher {
namespace {

using test::MakeBox;
using test::MakeFloor;
using test::Step;
using test::TriggerLog;

// Along +x from the origin: a box at 2 (layer 8), a trigger at 4, a sphere at 6 (layer 9), a concave
// mesh wall at 8, and the floor below the ray.
struct RayScene {
    Scene scene;
    // Every obstacle is centred at y = 0.5 and reaches 0.5 to each side, so a ray at that height
    // meets the front faces at x = 1.5, 3.5, 5.5 and 7.5, square on, and stays clear of the
    // floor's top at 0.
    RayScene() {
        MakeFloor(scene);
        MakeBox(scene, "box", {2, 0.5f, 0}, Vector3(1), false).layer(8);
        auto& trigger = MakeBox(scene, "trigger", {4, 0.5f, 0}, Vector3(1), false);
        trigger.GetComponent<BoxCollider>()->isTrigger(true);
        auto& sphere = scene.CreateObject("sphere");
        sphere.transform().position({6, 0.5f, 0});
        sphere.AddComponent<SphereCollider>().radius(0.5f);
        sphere.layer(9);
        auto& wall = scene.CreateObject("wall");
        wall.transform().position({8, 0.5f, 0});
        wall.AddComponent<MeshCollider>().sharedMesh(test::CubeMesh());
    }
};

// Keeps the order and any repeats of the hits, so comparing the result also checks sorting and
// that no collider is listed twice.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.collider->sceneObject().name());
    return names;
}

struct RayCase {
    const char* name;
    // One bit per layer: 1 << 9 lets through layer 9 alone.
    int layerMask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    std::vector<std::string> expected;  // all hits, nearest first
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

class Raycasts : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycasts, HitWhatTheMaskAndTriggerRuleLetThrough) {
    RayScene world;
    // If distances were counted in lengths of this direction, the 1.4 limit of TooShort would
    // reach x = 2.8 and hit the box, so that case also checks that they are in world units.
    const Ray ray{{0, 0.5f, 0}, {2, 0, 0}};  // any length of direction
    const RayCase& c = GetParam();
    const auto hits = Physics::RaycastAll(ray, c.maxDistance, c.layerMask, c.triggers);
    EXPECT_EQ(Names(hits), c.expected);

    RaycastHit closest;
    ASSERT_EQ(Physics::Raycast(ray, c.maxDistance, c.layerMask, closest, c.triggers), !c.expected.empty());
    // Nothing below holds without a hit: front() on an empty vector is undefined.
    if (c.expected.empty()) return;
    EXPECT_EQ(closest.collider->sceneObject().name(), c.expected.front());
    EXPECT_FLOAT_EQ(closest.distance, hits.front().distance);
    EXPECT_NEAR(closest.point.y, 0.5f, 1e-4f);
    // Holds for the sphere too, since the ray runs through its centre and meets it where the
    // surface faces straight back.
    EXPECT_NEAR(closest.normal.x, -1.0f, 1e-3f) << "the face turned towards the ray";
}

// The trigger stays on the same layer as the wall, so it is the trigger rule and not the mask that
// keeps it out of this list.
const std::vector<std::string> kSolids = {"box", "sphere", "wall"};

// The two short limits bracket the box's front face at 1.5: 1.4 ends before it and 1.6 just gets
// past it.
INSTANTIATE_TEST_SUITE_P(
    Masks, Raycasts,
    ::testing::Values(
        RayCase{"Default", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
                Physics::Infinity, kSolids},
        RayCase{"WithTriggers",
                Physics::AllLayers,
                QueryTriggerInteraction::Collide,
                100,
                {"box", "trigger", "sphere", "wall"}},
        RayCase{"Layer9Only", 1 << 9, QueryTriggerInteraction::Ignore, 100, {"sphere"}},
        RayCase{"WithoutLayer8", ~(1 << 8), QueryTriggerInteraction::Ignore, 100, {"sphere", "wall"}},
        RayCase{"TooShort", Physics::AllLayers, QueryTriggerInteraction::Ignore, 1.4f, {}},
        RayCase{"ReachesTheBoxOnly", Physics::AllLayers, QueryTriggerInteraction::Ignore, 1.6f, {"box"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Raycast, DistanceAndPointAreExactAndARayStartingInsideMissesThatCollider) {
    RayScene world;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0.5f, 0}, {1, 0, 0}}, 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    // Starts at the centre of the box. The next hit is the sphere and not the trigger at 4, so the
    // default trigger rule has to skip triggers here.
    ASSERT_TRUE(Physics::Raycast({{2, 0.5f, 0}, {1, 0, 0}}, 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "sphere");
    EXPECT_FALSE(Physics::Raycast({{0, 0.5f, 0}, {0, 0, 0}}, 100, Physics::AllLayers, hit)) << "no direction";
}

TEST(Raycast, SeesCollidersMovedSwitchedAndAddedSinceTheLastStep) {
    RayScene world;
    Scene& scene = world.scene;
    // The one step lets physics take in the scene first; each change below must then show in a
    // query without another step.
    Step(scene, 1);
    RaycastHit hit;
    const Ray ray{{0, 0.5f, 0}, {1, 0, 0}};
    scene.Find("box")->transform().position({1, 0.5f, 0});
    ASSERT_TRUE(Physics::Raycast(ray, 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f) << "a static collider moved by code";
    scene.Find("box")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "sphere") << "an inactive object is not hit";
    // Its front face is at x = 2.9, ahead of the sphere's at 5.5.
    auto& post = MakeBox(scene, "post", {3, 0.5f, 0}, Vector3(0.2f));
    ASSERT_TRUE(Physics::Raycast(ray, 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "post") << "a body added this frame";
    EXPECT_EQ(hit.collider->attachedRigidbody(), post.GetComponent<RigidBody>());
}

TEST(Raycast, ChildCollidersOfABodyAreToldApartAndFilteredByTheirOwnLayer) {
    Scene scene;
    auto& body = scene.CreateObject("body");
    body.AddComponent<RigidBody>().isKinematic(true);
    for (int i = 0; i < 3; ++i) {
        auto& part = scene.CreateObject("part" + std::to_string(i), &body.transform());
        // The parts stand at x = 2, 4 and 6 on layers 10, 11 and 12, and no step is run before the
        // queries.
        part.transform().localPosition({2.0f + 2.0f * static_cast<float>(i), 0, 0});
        part.AddComponent<BoxCollider>();
        part.layer(10 + i);
    }
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"part0", "part1", "part2"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 100, ~(1 << 10))), (std::vector<std::string>{"part1", "part2"}));
}

struct MatrixCase {
    const char* name;
    bool ignore;
};

void PrintTo(const MatrixCase& c, std::ostream* out) {
    *out << c.name;
}

class CollisionMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(CollisionMatrix, IgnoredLayersNeitherTouchNorTrigger) {
    Scene scene;
    MakeFloor(scene).layer(3);
    auto& crate = MakeBox(scene, "crate", {0, 2, 0});
    crate.layer(8);
    auto& zone = MakeBox(scene, "zone", {0, 1, 0}, Vector3(2, 0.5f, 2), false);
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    zone.layer(3);
    auto& log = zone.AddComponent<TriggerLog>();
    // The crate falls only about 0.06 here, so its underside at 1.44 is still above the zone's top
    // at 1.25 and the rule changes before any contact.
    Step(scene, 5);
    Physics::IgnoreLayerCollision(3, 8, GetParam().ignore);
    // Asked with the layers swapped, because the rule belongs to the pair and not to an order.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 3), GetParam().ignore);
    Step(scene, 100);
    if (GetParam().ignore) {
        EXPECT_LT(crate.transform().position().y, -1.0f) << "it falls through the floor";
        EXPECT_TRUE(log.records.empty()) << "and the trigger does not see it";
    } else {
        // At rest the crate spans y = 0 to 1 and still overlaps the zone (0.75 to 1.25), so it
        // entered once and never left.
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
        EXPECT_EQ(log.Count(test::TriggerRecord::Enter), 1);
    }
    // Layers run from 0 to 31.
    EXPECT_THROW(Physics::IgnoreLayerCollision(3, 32), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Matrix, CollisionMatrix,
                         ::testing::Values(MatrixCase{"Ignored", true}, MatrixCase{"Colliding", false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace crusher
