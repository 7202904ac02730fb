/*
 * Lets bodies fall, be pushed, moved, frozen, put to sleep and have their colliders changed while
 * the scene runs, then checks where they end up. Each test builds its own Scene, and simulated
 * time passes only through Step, 0.02 s at a time. Whatever has to act inside a physics step goes
 * into a FixedAction on the body's object, usually with a flag when it must act once. The closing
 * test runs the same random pile twice and compares every pose bit by bit.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/Random.h"
#include "io/Log.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "platform/physics/PhysicsScene.h"

namespace crusher {
namespace {

using test::FixedAction;
using test::kStep;
using test::MakeBox;
using test::MakeFloor;
using test::Step;

struct RestCase {
    const char* name;
    // Runs before the RigidBody is added, so the body finds its colliders already in place.
    std::function<void(SceneObject&)> addColliders;
    float restHeight;    // of the object's origin
    bool rolls = false;  // a round body may roll off its landing spot
};

void PrintTo(const RestCase& c, std::ostream* out) {
    *out << c.name;
}

class RestsOnFloor : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestsOnFloor, FallsAndComesToRestOnTop) {
    Scene scene;
    MakeFloor(scene);
    auto& object = scene.CreateObject("body");
    object.transform().position({1, 2, -1});
    GetParam().addColliders(object);
    auto& body = object.AddComponent<RigidBody>();

    // Ten steps of free fall make about 0.22 m, twice the drop asked for below.
    Step(scene, 10);
    EXPECT_LT(object.transform().position().y, 2.0f - 0.1f) << "it falls";
    // The longest fall, 2 m, takes about 0.64 s of the 3 s in total; the rest is time to settle.
    Step(scene, 140);
    const Vector3 p = object.transform().position();
    EXPECT_NEAR(p.y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    // Rolling changes position and rotation, so only height and speed are checked for round
    // shapes.
    if (GetParam().rolls) return;
    EXPECT_NEAR(p.x, 1.0f, 0.01f);
    EXPECT_NEAR(p.z, -1.0f, 0.01f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(object.transform().rotation(), IdentityRotation())), 1.0f, 1e-3f)
        << "it lands flat";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestsOnFloor,
    ::testing::Values(RestCase{"Box",
                               [](SceneObject& o) {
                                   o.AddComponent<BoxCollider>().size({1, 1, 1});
                               },
                               0.5f},
                      RestCase{"ScaledBox",
                               [](SceneObject& o) {
                                   // The scale makes the box 0.5 high, so its origin rests at
                                   // 0.25.
                                   o.transform().localScale({2, 0.5f, 2});
                                   o.AddComponent<BoxCollider>().size({1, 1, 1});
                               },
                               0.25f},
                      RestCase{"OffsetBox",
                               [](SceneObject& o) {
                                   // Raising the centre by 0.5 puts the underside at the object's
                                   // origin, which therefore ends up at floor level.
                                   o.AddComponent<BoxCollider>().center({0, 0.5f, 0});
                               },
                               0.0f},
                      RestCase{"Sphere",
                               [](SceneObject& o) { o.AddComponent<SphereCollider>().radius(0.3f); }, 0.3f},
                      RestCase{"LyingCapsule",
                               [](SceneObject& o) {
                                   auto& capsule = o.AddComponent<CapsuleCollider>();
                                   // Lays the capsule's long axis along x, so the rest height is
                                   // the radius and the height of 1.5 plays no part. It can still
                                   // roll about that axis.
                                   capsule.direction(0);
                                   capsule.radius(0.25f);
                                   capsule.height(1.5f);
                               },
                               0.25f, true},
                      RestCase{"ConvexMesh",
                               [](SceneObject& o) {
                                   auto& mesh = o.AddComponent<MeshCollider>();
                                   mesh.sharedMesh(test::CubeMesh());
                                   mesh.convex(true);
                               },
                               0.5f},
                      RestCase{"ChildColliders",
                               [](SceneObject& o) {
                                   // Both parts are 0.4 high and centred 0.2 up, so their
                                   // undersides are level with the parent's origin. They span x
                                   // from -1.1 to -0.1 and from 0.1 to 1.1, and the parent, which
                                   // has no collider of its own, must land on the two together.
                                   for (float x : {-0.6f, 0.6f}) {
                                       auto& part = o.scene().CreateObject("part", &o.transform());
                                       part.transform().localPosition({x, 0.2f, 0});
                                       part.AddComponent<BoxCollider>().size({1, 0.4f, 1});
                                   }
                               },
                               0.0f}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RigidBody, KinematicBodyIgnoresGravityAndPushesADynamicOne) {
    Scene scene;
    MakeFloor(scene);
    auto& pusher = MakeBox(scene, "pusher", {0, 0.5f, 0});
    auto& pusherBody = *pusher.GetComponent<RigidBody>();
    pusherBody.isKinematic(true);
    auto& crate = MakeBox(scene, "crate", {2, 0.5f, 0});
    auto& mover = pusher.AddComponent<FixedAction>();
    // 2 m/s is 0.04 m per step, so 100 steps make the 4 m checked below. The target is worked out
    // from the body's current position each time, so a move that fell short would add up to a
    // visible error.
    mover.action = [&] { pusherBody.MovePosition(pusherBody.position() + Vector3(2.0f * kStep, 0, 0)); };

    Step(scene, 100);
    const Vector3 p = pusher.transform().position();
    EXPECT_NEAR(p.x, 4.0f, 1e-3f) << "a kinematic body goes exactly where it is moved";
    EXPECT_FLOAT_EQ(p.y, 0.5f) << "and does not fall";
    // Two half widths put the centres 1 apart; 0.9 allows for a little overlap while pushing. The
    // gap of 1 between the faces closes after about 25 steps, so most of the run is contact.
    EXPECT_GT(crate.transform().position().x, p.x + 0.9f) << "the crate is pushed ahead of it";
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST(RigidBody, VelocitySetToZeroStopsAFallingBodyForThatStep) {
    Scene scene;
    auto& object = MakeBox(scene, "falling", {0, 10, 0});
    auto& body = *object.GetComponent<RigidBody>();
    // Builds up a speed of about 4.9 m/s, with no floor in the way.
    Step(scene, 25);
    const float before = object.transform().position().y;
    Step(scene, 1);
    const float fallPerStep = before - object.transform().position().y;
    // Step 26 covers about 26 * 9.81 * 0.02 * 0.02 = 0.10 m, which shows the body really is moving
    // before it is stopped.
    EXPECT_GT(fallPerStep, 0.08f);

    // Set in FixedUpdate (the new behaviour starts, then runs it, within the next frame).
    bool stop = true;
    object.AddComponent<FixedAction>().action = [&] {
        // Only once, or the speed would be cleared in later steps as well.
        if (stop) body.velocity({0, 0, 0});
        stop = false;
    };
    const float stopped = object.transform().position().y;
    Step(scene, 1);
    const float g = 9.81f;
    // Gravity is added to the speed before the speed moves the body, so even this step covers 9.81
    // * 0.02 * 0.02 = 0.0039 m; with the old speed kept it would be over 0.1 m.
    EXPECT_NEAR(stopped - object.transform().position().y, g * kStep * kStep, 1e-4f)
        << "only this step's gravity moves it";
    EXPECT_NEAR(body.velocity().y, -g * kStep, 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 expectedVelocity;  // for (3, 0, 0) on a 2 kg body after one step
};

void PrintTo(const ForceCase& c, std::ostream* out) {
    *out << c.name;
}

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, WakeASleepingBodyAndChangeItsVelocityAsTheModeSays) {
    Scene scene;
    auto& object = MakeBox(scene, "body", {0, 0, 0});
    auto& body = *object.GetComponent<RigidBody>();
    body.mass(2.0f);
    // Without gravity the velocity read at the end comes from AddForce alone.
    body.useGravity(false);
    Step(scene, 1);
    body.Sleep();
    ASSERT_TRUE(body.IsSleeping());

    bool pushed = false;
    object.AddComponent<FixedAction>().action = [&] {
        // One call only, made inside the physics step: Force and Acceleration act over a single
        // step of 0.02 s, which is what the expected values count on.
        if (!pushed) body.AddForce({3, 0, 0}, GetParam().mode);
        pushed = true;
    };
    Step(scene, 1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().x, GetParam().expectedVelocity.x, 1e-4f);
    EXPECT_GT(object.transform().position().x, 0.0f);
}

// Force and Impulse are divided by the mass of 2, the other two are not; Force and Acceleration
// are multiplied by the step. So (3, 0, 0) gives 0.03, 0.06, 1.5 and 3 m/s.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {3.0f / 2.0f * kStep, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {3.0f * kStep, 0, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, {1.5f, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {3.0f, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RigidBody, SleepingBodyFollowsAPhysicsMove) {
    Scene scene;
    MakeFloor(scene);
    auto& object = MakeBox(scene, "crate", {0, 0.5f, 0});
    auto& body = *object.GetComponent<RigidBody>();
    Step(scene, 150);
    ASSERT_TRUE(body.IsSleeping()) << "a resting body falls asleep";
    // Called on a dynamic body between frames, not from FixedUpdate. The move has to wake the body
    // itself, as nothing else touches it.
    body.MovePosition({0.5f, 0.5f, 0});
    Step(scene, 1);
    EXPECT_FALSE(body.IsSleeping());
    Step(scene, 10);
    EXPECT_NEAR(object.transform().position().x, 0.5f, 2e-3f);
}

TEST(RigidBody, FrozenAxesHoldWhileTheFreeOneTurns) {
    Scene scene;
    auto& roller = MakeBox(scene, "roller", {1, 2, 3}, {0.5f, 0.5f, 2});
    auto& body = *roller.GetComponent<RigidBody>();
    // Leaves rotation about z, the roller's long axis, as the only freedom.
    body.constraints(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationX |
                     RigidbodyConstraints::FreezeRotationY);
    // Also asks for 3 rad/s about each of the frozen axes, in every step, and the constraints have
    // to throw that part away each time.
    roller.AddComponent<FixedAction>().action = [&] { body.angularVelocity({3, 3, 2}); };
    // Something falls onto it and rolls off.
    MakeBox(scene, "crate", {1.2f, 3, 3}, {0.4f, 0.4f, 0.4f});
    Step(scene, 50);
    const Vector3 p = roller.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f) << "gravity does not move a body frozen in place";
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    const Vector3 axis = glm::axis(roller.transform().rotation());
    // The axis may point either way along z, depending on the sign of the rotation.
    EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-3f) << "it turns about z only";
    // One second at 2 rad/s would make 2 rad; 1.5 leaves room for the crate's braking.
    EXPECT_GT(glm::angle(roller.transform().rotation()), 1.5f)
        << "at about the rate set, the crate braking it";
    EXPECT_FLOAT_EQ(body.angularVelocity().x, 0.0f);
}

TEST(RigidBody, BodyAddedAtRunTimeWithAConvexMeshFallsAndCollides) {
    // Created ahead of the scene, so that it catches what is logged while the scene is built and
    // stepped.
    LogCapture log;
    Scene scene;
    MakeFloor(scene);
    // A whole object held in the air, made of a piece that breaks free later.
    auto& whole = scene.CreateObject("whole");
    whole.transform().position({0, 2, 0});
    whole.AddComponent<RigidBody>().isKinematic(true);
    auto& piece = scene.CreateObject("piece", &whole.transform());
    piece.transform().localPosition({0.7f, 0, 0});
    // Left concave on purpose while it hangs under the kinematic whole. It turns convex before it
    // gets its own body, so the report checked at the end has to come from this time.
    piece.AddComponent<MeshCollider>().sharedMesh(test::CubeMesh());
    auto& bare = scene.CreateObject("bare", &whole.transform());
    bare.transform().localPosition({-0.7f, 0, 0});
    Step(scene, 20);
    ASSERT_NEAR(piece.transform().position().y, 2.0f, 1e-5f) << "the piece is held by the whole";

    piece.GetComponent<MeshCollider>()->convex(true);
    // From here on the collider belongs to the nearer body, its own, and no longer to the whole;
    // attachedRigidbody is checked for that below.
    piece.AddComponent<RigidBody>();
    // The other way round: this object had no collider while it was held and gets collider and
    // body together. The two cubes are 1.4 apart and 1 wide, so they fall without touching.
    auto& added = bare.AddComponent<MeshCollider>();
    added.sharedMesh(test::CubeMesh());
    added.convex(true);
    bare.AddComponent<RigidBody>();
    Step(scene, 150);
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.03f) << "the freed piece lands on the floor";
    EXPECT_NEAR(bare.transform().position().y, 0.5f, 0.03f) << "so does the one given a collider at run time";
    EXPECT_NEAR(whole.transform().position().y, 2.0f, 1e-5f) << "the whole stays where it was";
    EXPECT_EQ(piece.GetComponent<Collider>()->attachedRigidbody(), piece.GetComponent<RigidBody>());
    EXPECT_TRUE(log.Contains("MeshCollider on 'piece' is concave but moves with a rigid body"))
        << "a concave mesh on a body is reported, and its hull used";
}

TEST(RigidBody, MeshEditedInPlaceGetsANewHullWhenSetAgain) {
    Scene scene;
    MakeFloor(scene);
    // One mesh shared by both colliders, which is what lets the test tell an edit of the mesh from
    // a rebuild of the hull.
    const MeshRef mesh = test::CubeMesh();
    std::vector<MeshCollider*> colliders;
    for (float x : {-2.0f, 2.0f}) {
        auto& rock = scene.CreateObject("rock");
        rock.transform().position({x, 0.5f, 0});
        auto& collider = rock.AddComponent<MeshCollider>();
        collider.sharedMesh(mesh);
        collider.convex(true);
        rock.AddComponent<RigidBody>();
        colliders.push_back(&collider);
    }
    Step(scene, 50);
    // Grows the cube from ±0.5 to ±1 without telling either collider.
    for (Vector3& v : mesh->vertices) v *= 2.0f;
    // The pointer is the one already set, so the setter must not skip its work because nothing
    // seems to have changed. The new hull starts 0.5 deep in the floor and is pushed up to rest at
    // 1.
    colliders[0]->sharedMesh(mesh);
    Step(scene, 100);
    EXPECT_NEAR(colliders[0]->transform().position().y, 1.0f, 0.03f) << "rebuilt from the bigger mesh";
    EXPECT_NEAR(colliders[1]->transform().position().y, 0.5f, 0.03f) << "the other keeps the hull it had";
}

TEST(RigidBody, RemovingASupportWakesWhatRestsOnIt) {
    Scene scene;
    MakeFloor(scene);
    auto& support = MakeBox(scene, "support", {0, 0.5f, 0}, Vector3(1), false);
    auto& crate = MakeBox(scene, "crate", {0, 1.5f, 0});
    Step(scene, 150);
    // The crate has to be asleep, or the test would not show that losing the support wakes it. A
    // sleeping body that was not woken would stay hanging at 1.5.
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping());
    ASSERT_NEAR(crate.transform().position().y, 1.5f, 0.03f);

    support.GetComponent<BoxCollider>()->enabled(false);
    Step(scene, 100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f) << "switching the support off drops the crate";
    support.GetComponent<BoxCollider>()->enabled(true);
    // Moves the support away from the fallen crate, to carry a fresh one for the second way of
    // removing it.
    support.transform().position({3, 0.5f, 0});
    MakeBox(scene, "second", {3, 1.5f, 0});
    Step(scene, 150);
    scene.Destroy(support);
    Step(scene, 100);
    // Looked up by name, since the reference MakeBox returned was not kept.
    EXPECT_NEAR(scene.Find("second")->transform().position().y, 0.5f, 0.03f) << "destroying it does too";
}

// A mixed pile; returns every pose after each of `steps` steps.
std::vector<float> RunPile(std::uint32_t seed, int steps) {
    // Comes before every draw: the poses depend on the seed and on the order in which the numbers
    // are drawn.
    Random::InitState(seed);
    Scene scene;
    MakeFloor(scene);
    for (int i = 0; i < 24; ++i) {
        auto& object = scene.CreateObject("piece");
        // Values in braces are evaluated left to right, which plain function arguments do not
        // promise, so x is drawn before z with any compiler. Heights go up in steps of 0.6 from 1
        // to 14.8.
        object.transform().position(
            {Random::Range(-1.0f, 1.0f), 1.0f + 0.6f * static_cast<float>(i), Random::Range(-1.0f, 1.0f)});
        object.transform().eulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0});
        switch (i % 3) {
            case 0:
                object.AddComponent<BoxCollider>().size({0.5f, 0.3f, 0.4f});
                break;
            case 1:
                object.AddComponent<SphereCollider>().radius(0.25f);
                break;
            default: {
                auto& mesh = object.AddComponent<MeshCollider>();
                mesh.sharedMesh(test::CubeMesh());
                mesh.convex(true);
                // Set after the mesh, so the hull has to follow a scale that comes later.
                object.transform().localScale(Vector3(0.4f));
            }
        }
        object.AddComponent<RigidBody>().mass(Random::Range(0.5f, 3.0f));
    }
    std::vector<float> poses;
    for (int s = 0; s < steps; ++s) {
        Step(scene, 1);
        // Takes in the floor as well: 25 objects with 7 numbers each make 175 floats per step.
        for (const auto& object : scene.objects()) {
            const Vector3 p = object->transform().position();
            const Quaternion q = object->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return poses;
}

TEST(RigidBody, SameSeedGivesTheSamePosesStepAfterStep) {
    const std::vector<float> first = RunPile(7, 300);
    const std::vector<float> second = RunPile(7, 300);
    // Must stop the test here, as memcmp would read past the end of a shorter buffer.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits rather than values, so a difference in the last digit fails too.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The first 5 steps of the long run. The count has to match exactly, because vectors of
    // different length are unequal whatever the seed did.
    EXPECT_NE(RunPile(8, 5), std::vector<float>(first.begin(), first.begin() + 5 * 25 * 7))
        << "the seed matters";
}

}  // namespace
}  // namespace crusher
