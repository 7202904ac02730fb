/*
 * The squeeze of a deformable object is followed from the moment it is told to crush until it is
 * paid for and destroyed. Crush starts the sideways slide, may pick a turn, and then squeezes: a
 * stand-up delays the squeeze until the turn is done, while a lay-down runs alongside it.
 * Simulated time is advanced to just before and just after each expected moment, so the durations
 * are part of what is tested. SubCrash is the other way in, working through the object's
 * attractors.
 */
#include <string>
#include <vector>

#include "deform/AttractorDeformer.h"
#include "deform/MeshDeformation.h"
#include "deform/TaperDeformer.h"
#include "field/DeformCrusableObject.h"
#include "field/FieldFixture.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "render/ParticleEffect.h"

namespace crusher::test {
namespace {

// Whether two rotations are the same within a small fraction of a degree.
::testing::AssertionResult SameRotation(const Quaternion& actual, const Vector3& expectedEuler) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.99999 admits about half a
    // degree.
    const float dot = std::abs(glm::dot(actual, EulerToQuaternion(expectedEuler)));
    if (dot > 0.99999f) return ::testing::AssertionSuccess();
    const Vector3 euler = QuaternionToEuler(actual);
    return ::testing::AssertionFailure()
           << "turned to (" << euler.x << ", " << euler.y << ", " << euler.z << ") instead of ("
           << expectedEuler.x << ", " << expectedEuler.y << ", " << expectedEuler.z << ")";
}

class Squeeze : public FieldTest {
  protected:
    Squeeze() { StartWith({CrusherLevel::Small}); }

    // A squeezable object floating above the crusher, turned to `euler`, registered and aimed there.
    DeformCrusableObject& Arrived(const Vector3& euler = Vector3(0.0f)) {
        auto& object = Make<DeformCrusableObject>("Squeezable", {3.0f, 4.0f, 2.0f});
        // Without gravity the object stays where it was put until Crush moves it, so position
        // checks measure the squeeze alone.
        Need<RigidBody>(object).useGravity(false);
        object.transform().eulerAngles(euler);
        object.currentCrusher = Ref<Crusher>(crusher(0));
        crusher(0).AddObjectsList(object);
        return object;
    }
    // The body turns kinematic when the squeeze begins and not during a stand-up turn, which makes
    // it a usable sign that the squeeze has started.
    static bool Squeezing(const DeformCrusableObject& object) {
        return Need<RigidBody>(object).isKinematic();
    }
    Vector3 CrashPoint() { return crusher(0).crashPoint->position(); }
};

TEST_F(Squeeze, WithoutAStandUpChanceNothingIsDrawnAndTheSqueezeStartsAtOnce) {
    auto& object = Arrived({30.0f, 200.0f, 0.0f});
    const Quaternion turned = object.transform().rotation();
    // The same seed is set twice. Had Crush drawn a number, the value read after it would be the
    // second of the sequence and differ from the first.
    Random::InitState(5);
    object.Crush();
    const std::uint32_t next = Random::NextBits();
    Random::InitState(5);
    EXPECT_EQ(next, Random::NextBits()) << "no random number was drawn";

    RigidBody& body = Need<RigidBody>(object);
    // From here the squeeze owns the object's motion: physics no longer moves it, its colliders
    // are off, and the crusher's own taper bends its mesh.
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());
    EXPECT_FALSE(Need<MeshCollider>(object).enabled());
    EXPECT_FALSE(object.primitiveColliderList.at(0)->enabled());
    const auto& deformers = Need<MeshDeformation>(object).deformers();
    ASSERT_EQ(deformers.size(), 1u);
    EXPECT_EQ(deformers[0].deformer.get(), crusher(0).taper.get());
    EXPECT_TRUE(deformers[0].active);
    ParticleEffect& shards = *crusher(0).shrad;
    EXPECT_TRUE(shards.isPlaying());
    EXPECT_EQ(shards.startColor(), object.crushColor);

    Run(0.52f);
    EXPECT_NEAR(object.transform().position().x, CrashPoint().x, 1e-3f) << "the x slide takes 0.5 s";
    EXPECT_EQ(object.transform().rotation(), turned) << "not turned";
}

TEST_F(Squeeze, IsPaidOnceHalfASecondIntoTheSqueezeAndGoneWhenItEnds) {
    auto& object = Arrived();
    // A reference that turns false once the object is destroyed; the plain reference above must
    // not be used after that.
    Ref<SceneObject> alive(object.sceneObject());
    object.Crush();
    // Checks fall at 0.48 s and 0.52 s around the payment, and at 2.94 s and 3.02 s around the
    // end. The last one, a second later, shows that the 10 is not paid again.
    Run(0.48f);
    EXPECT_EQ(Global::money(), 0);
    Run(0.04f);
    EXPECT_EQ(Global::money(), 10);
    Run(2.42f);
    ASSERT_TRUE(alive);
    EXPECT_EQ(crusher(0).GetCrushableObjectCount(), 1);
    EXPECT_TRUE(Near(object.transform().position(), CrashPoint(), 0.01f)) << "almost at the crash point";
    Run(0.08f);
    EXPECT_FALSE(alive) << "destroyed when the 3 s squeeze ends";
    EXPECT_EQ(crusher(0).GetCrushableObjectCount(), 0);
    Run(1.0f);
    EXPECT_EQ(Global::money(), 10);
    EXPECT_EQ(statistics().credits, 1);
}

// Both vectors are Euler angles in degrees: the rotation the object arrives with and the one the
// turn must end at.
struct StandUpCase {
    float preferedStandUpX;
    Vector3 from;
    Vector3 to;
};

TEST_F(Squeeze, AStandUpTurnsFirstAndOnlyThenSqueezes) {
    const StandUpCase cases[] = {
        {0.0f, {30.0f, 200.0f, 0.0f}, {0.0f, 270.0f, 270.0f}},
        {45.0f, {30.0f, 100.0f, 0.0f}, {45.0f, 90.0f, 270.0f}},
        {-1.0f, {30.0f, 200.0f, 0.0f}, {30.0f, 270.0f, 270.0f}},  // negative: keeps its x angle
    };
    for (const StandUpCase& c : cases) {
        auto& object = Arrived(c.from);
        // A value of 1 makes the stand-up certain, so the test does not depend on the random draw.
        object.shouldStandUp = 1.0f;
        object.preferedStandUpX = c.preferedStandUpX;
        const float x = object.transform().position().x;
        object.Crush();
        Run(0.1f);
        EXPECT_NE(object.transform().position().x, x) << "the x slide starts at once";
        // This stops at 0.46 s and the next run at 0.52 s, which brackets a turn of half a second.
        Run(0.36f);
        EXPECT_FALSE(Squeezing(object)) << "still turning";
        Run(0.06f);
        EXPECT_TRUE(SameRotation(object.transform().rotation(), c.to)) << c.preferedStandUpX;
        EXPECT_TRUE(Squeezing(object)) << c.preferedStandUpX;
        scene.Destroy(object.sceneObject());
    }
}

TEST_F(Squeeze, ALayDownSqueezesAtOnceAndTurnsByItsBoundsInOneSecond) {
    const std::pair<Vector3, Vector3> cases[] = {
        {{30.0f, 200.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},      // bound 1 above bound 2
        {{30.0f, 200.0f, 150.0f}, {0.0f, 0.0f, 180.0f}},  // upside down
    };
    for (const auto& [from, to] : cases) {
        auto& object = Arrived(from);
        // Above zero, so that a turn is chosen at all, yet so small that the draw practically
        // always gives the lay-down.
        object.shouldStandUp = 1e-6f;
        object.Crush();
        EXPECT_TRUE(Squeezing(object));
        Run(0.5f);
        EXPECT_FALSE(SameRotation(object.transform().rotation(), to)) << "a one-second turn";
        Run(0.52f);
        EXPECT_TRUE(SameRotation(object.transform().rotation(), to));
        scene.Destroy(object.sceneObject());
    }
}

// The angle rules are checked without running a turn. For a lay-down, x 100 and y 120 go to 180,
// while 30, 200 and the edge values 90 and 180 go to 0; z is 0 only if the first height is
// greater, so 0.5 against 0.5 gives 180.
TEST_F(Squeeze, StandUpAndLayDownTargets) {
    struct LayDown {
        Vector3 euler;
        float a, b;
        Vector3 to;
    };
    const LayDown layDowns[] = {
        {{100.0f, 120.0f, 40.0f}, 1.0f, 0.5f, {180.0f, 180.0f, 0.0f}},
        {{100.0f, 120.0f, 40.0f}, 0.5f, 0.5f, {180.0f, 180.0f, 180.0f}},  // not higher
        {{30.0f, 200.0f, 40.0f}, 1.0f, 0.5f, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 200.0f, 40.0f}, 0.0f, 0.5f, {0.0f, 0.0f, 180.0f}},
        {{90.0f, 180.0f, 0.0f}, 1.0f, 0.5f, {0.0f, 0.0f, 0.0f}},  // both bounds of the range are out
    };
    for (const LayDown& c : layDowns) {
        EXPECT_EQ(DeformCrusableObject::LayDownAngles(c.euler, c.a, c.b), c.to)
            << c.euler.x << ", " << c.euler.y;
    }
    DeformCrusableObject& object = Arrived();
    object.preferedStandUpX = -5.0f;
    // For a stand-up, y goes to 90 below 180 and to 270 from 180 on, so 179.9 and 180 part ways. A
    // negative preferred x keeps the object's 12, while 0 counts as a real preference and replaces
    // it.
    EXPECT_EQ(object.StandUpAngles({12.0f, 179.9f, 3.0f}), Vector3(12.0f, 90.0f, 270.0f));
    EXPECT_EQ(object.StandUpAngles({12.0f, 180.0f, 3.0f}), Vector3(12.0f, 270.0f, 270.0f));
    object.preferedStandUpX = 0.0f;
    EXPECT_EQ(object.StandUpAngles({12.0f, 0.0f, 3.0f}), Vector3(0.0f, 90.0f, 270.0f));
}

// The first pair is what the object offers, the second pair is which effect must appear.
struct EffectCase {
    bool hasPure, hasSmoke;
    bool puree, smoke;
};

TEST_F(Squeeze, APureeIsPlacedOverTheObjectOrTheCrusherSmokesLater) {
    const EffectCase cases[] = {
        {true, false, true, false},
        {true, true, true, false},  // the purée wins
        {false, true, false, true},
        {false, false, false, false},
    };
    for (const EffectCase& c : cases) {
        auto& object = Arrived();
        object.hasPure = c.hasPure;
        object.hasSmoke = c.hasSmoke;
        ParticleEffect& smoke = *crusher(0).smokeFX;
        // All cases share one crusher, so smoke left from an earlier case has to be stopped before
        // this one is judged.
        smoke.Stop(true, true);
        // Read before Crush, because the purée is placed from this position and the object then
        // starts to slide.
        const Vector3 at = object.transform().position();
        object.Crush();
        SceneObject* puree = nullptr;
        for (Transform* child : object.transform().children()) {
            if (child->sceneObject().name() == "Puree") puree = &child->sceneObject();
        }
        EXPECT_EQ(puree != nullptr, c.puree) << c.hasPure << c.hasSmoke;
        if (puree) {
            // Only the local height of the purée point counts.
            EXPECT_TRUE(Near(puree->transform().position(), at + Vector3(0.0f, 0.4f, 0.0f)));
            EXPECT_EQ(puree->transform().rotation(), IdentityRotation());
        }
        // Smoke must still be off at 0.56 s and on by 0.62 s, well after the squeeze has begun.
        Run(0.56f);
        EXPECT_FALSE(smoke.isPlaying()) << c.hasPure << c.hasSmoke;
        Run(0.06f);
        EXPECT_EQ(smoke.isPlaying(), c.smoke) << c.hasPure << c.hasSmoke;
        // Outlasts the 3 s squeeze, so the object is gone before the next case begins.
        Run(3.0f);
    }
}

TEST_F(Squeeze, ALayDownWithoutThreeBoundsFailsAfterTheSqueezeHasStarted) {
    auto& object = Arrived({30.0f, 200.0f, 0.0f});
    object.shouldStandUp = 1e-6f;
    // One short of the three that the lay-down needs.
    object.meshBounds.resize(2);
    try {
        object.Crush();
        ADD_FAILURE() << "laid down without its bounds";
    } catch (const MissingReference& error) {
        EXPECT_STREQ(error.what(),
                     "MissingReference: the crushable 'Squeezable' needs three meshBounds to be laid down");
    }
    // The squeeze starts before the bounds are looked at, so the exception leaves the object
    // kinematic rather than as it was before the call.
    EXPECT_TRUE(Squeezing(object));
}

TEST_F(Squeeze, SubCrashSwitchesTheAttractorsOnAndRaisesTheirForce) {
    auto& object = Arrived();
    AttractorDeformer& vacuum = *object.list.at(0);
    ASSERT_FALSE(vacuum.enabled());
    object.SubCrash();
    EXPECT_TRUE(vacuum.enabled());
    EXPECT_FALSE(Need<MeshCollider>(object).enabled());
    EXPECT_TRUE(Squeezing(object));
    // The force climbs over time instead of jumping: it is between 0 and 0.1 at 0.24 s and has
    // reached 0.1 by 0.52 s.
    Run(0.24f);
    EXPECT_GT(vacuum.force, 0.0f);
    EXPECT_LT(vacuum.force, 0.1f);
    Run(0.28f);
    EXPECT_FLOAT_EQ(vacuum.force, 0.1f);
}

}  // namespace
}  // namespace crusher::test
