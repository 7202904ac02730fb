/*
 * Checks the belt's three jobs: carrying bodies that lie on it, spawning objects for the crusher
 * levels of the roster, and moving to the point of the highest level. A test usually builds the
 * roster with StartWith, turns the belt on with SwitchOn and then runs frames, since the start,
 * the spawn waits and the half-second move happen over scene time. Sweep clears the scene of
 * crushable objects and counts them by name, so long runs do not pile them up.
 */
#include <map>
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "field/FieldLookup.h"
#include "paths/PathFollower.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

class Belt : public FieldTest {
  protected:
    // Switches the belt on; its start runs in the next frame.
    void SwitchOn() { belt().enabled(true); }
    // Destroys every crushable in the scene; returns how many there were, by name.
    std::map<std::string, int> Sweep() {
        std::map<std::string, int> found;
        for (SceneObject* object : scene.FindGameObjectsWithTag(kCrushableTag)) {
            ++found[object->name()];
            scene.Destroy(*object);
        }
        return found;
    }
};

TEST_F(Belt, CarriesOnlyTaggedBodiesThatAreNotKinematicWhateverTheirMass) {
    StartWith({Small});
    belt().spawnPoint->transform().position({30.0f, 50.0f, 30.0f});  // keep the belt's own objects away
    SwitchOn();
    // The belt's own move takes half a second, so after this the bodies are placed on a belt at
    // rest.
    Run(0.6f);
    struct Case {
        const char* name;
        bool tagged;
        bool kinematic;
        float mass;
        bool carried;
    };
    const Case cases[] = {
        {"light", true, false, 0.1f, true},
        {"heavy", true, false, 50.0f, true},
        {"kinematic", true, true, 1.0f, false},
        {"untagged", false, false, 1.0f, false},
    };
    std::vector<RigidBody*> bodies;
    float z = -0.5f;
    for (const Case& c : cases) {
        auto& object = scene.CreateObject(c.name);
        object.transform().position({7.5f, 1.0f, z});
        // Centres 0.3 apart with a radius of 0.1 leave gaps of 0.1, so the bodies do not push one
        // another.
        z += 0.3f;
        if (c.tagged) object.tag(kCrushableTag);
        object.AddComponent<SphereCollider>().radius(0.1f);
        auto& body = object.AddComponent<RigidBody>();
        body.useGravity(false);
        body.mass(c.mass);
        body.isKinematic(c.kinematic);
        bodies.push_back(&body);
    }
    Run(0.06f);
    for (int step = 0; step < 3; ++step) {
        std::vector<float> before;
        for (RigidBody* body : bodies) before.push_back(body->transform().position().x);
        scene.Tick(kFrame);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // The belt carries towards negative x by speed times frame time, the same for a mass
            // of 0.1 as for 50; z must not change.
            const float expected = cases[i].carried ? -2.0f * kFrame : 0.0f;  // beltSpeed 2
            EXPECT_NEAR(bodies[i]->transform().position().x - before[i], expected, 1e-4f) << cases[i].name;
            EXPECT_NEAR(bodies[i]->transform().position().z, -0.5f + 0.3f * static_cast<float>(i), 1e-4f)
                << cases[i].name;
        }
    }
}

TEST_F(Belt, SpawnsAtOnceThenWaitsTheDelayReadAfterEachSpawn) {
    StartWith({Small});
    SwitchOn();
    // A frame of zero length runs the belt's start and first spawn without using up any of the 2 s
    // wait.
    scene.Tick(0.0f);
    const auto first = scene.FindGameObjectsWithTag(kCrushableTag);
    ASSERT_EQ(first.size(), 1u) << "the first object comes at once";
    EXPECT_TRUE(Near(first[0]->transform().position(), {8.5f, 1.0f, 0.0f}));
    EXPECT_EQ(first[0]->transform().rotation(), IdentityRotation());
    EXPECT_EQ(first[0]->transform().parent(), nullptr);

    belt().spawnDelay.Upgrade();  // 2 s -> 1.5 s, from the next wait on
    std::vector<float> spawnedAt;
    // Counting from here leaves out the object spawned at once. The counter is used because Sweep
    // destroys the objects themselves. Spawns are due at 2 s and 3.5 s; the next, at 5 s, lies
    // past the loop.
    int seen = statistics().spawned;
    while (Time::time() < 4.0f) {
        scene.Tick(kFrame);
        Sweep();
        for (; seen < statistics().spawned; ++seen) spawnedAt.push_back(Time::time());
    }
    ASSERT_EQ(spawnedAt.size(), 2u);
    EXPECT_NEAR(spawnedAt[0], 2.0f, kFrame + 1e-3f) << "the wait under way keeps its length";
    EXPECT_NEAR(spawnedAt[1] - spawnedAt[0], 1.5f, kFrame + 1e-3f) << "the upgrade applies to the next";
}

TEST_F(Belt, PicksALevelOfTheRosterFirstThenATemplateOfThatLevel) {
    StartWith({Small, Small, Middle});
    belt().spawnDelay.Upgrade();
    belt().spawnDelay.Upgrade();  // 1 s
    Random::InitState(11);
    SwitchOn();
    std::map<std::string, int> found;
    int total = 0;
    while (total < 600) {
        scene.Tick(1.0f / 3.0f);
        for (const auto& [name, count] : Sweep()) {
            found[name] += count;
            total += count;
        }
    }
    // Two Smalls and one Middle: each level half the time, however many crushers it has.
    const auto share = [&](const char* name) {
        return static_cast<float>(found[name]) / static_cast<float>(total);
    };
    // Drawing among crushers instead of levels would bring up Small two times in three and push
    // the shares beyond these tolerances.
    EXPECT_NEAR(share("Breakable"), 0.5f, 0.08f);
    EXPECT_NEAR(share("Plain"), 0.25f, 0.07f);
    EXPECT_NEAR(share("Squeezable"), 0.25f, 0.07f);
}

TEST_F(Belt, StartsAfterTheRosterIsBuiltInTheSameFrame) {
    // SwitchOn comes before the roster exists; this works because the start waits for the next
    // frame, by when StartWith has filled the roster.
    SwitchOn();
    StartWith({Small, Middle});
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(statistics().spawned, 1);
    Run(0.52f);
    EXPECT_TRUE(Near(belt().transform().position(), {7.0f, 0.0f, -1.0f}, 1e-3f)) << "at the Middle point";
}

TEST_F(Belt, WithAnEmptyRosterItSpawnsNothingAndSaysWhy) {
    StartWith({});
    SwitchOn();
    // 3 s is longer than the 2 s delay, so a spawn after the first wait would show up too.
    Run(3.0f);
    EXPECT_EQ(statistics().spawned, 0);
    EXPECT_TRUE(log.Contains("the roster holds no crusher to spawn objects for"));
    EXPECT_TRUE(log.Contains("the roster holds no crusher to move the belt to"));
}

TEST_F(Belt, ALevelWithoutTemplatesStopsTheSpawnsAndIsNamed) {
    StartWith({Middle});
    belt().objectList[Middle].clear();
    SwitchOn();
    Run(3.0f);
    EXPECT_EQ(statistics().spawned, 0);
    EXPECT_TRUE(log.Contains("ConveyorBelt.objectList has no template for the crusher level Middle"));
}

TEST_F(Belt, SegmentsStartEvenlySpacedAlongTheirPath) {
    StartWith({Small});
    for (int i = 0; i < 3; ++i) {
        auto& segment = scene.CreateObject("segment").AddComponent<PathFollower>();
        // Switched off, the follower does not advance by itself, and the stale 9.0 below shows
        // that the belt sets the distance: 0, 0.5 and 1.0.
        segment.enabled(false);
        segment.distanceTravelled = 9.0f;
        belt().belts.emplace_back(segment);
    }
    SwitchOn();
    scene.Tick(0.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(belt().belts[i]->distanceTravelled, 0.5f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(belt().belts[i]->startDistance, 0.5f * static_cast<float>(i));
    }
}

TEST_F(Belt, MovesToTheHighestLevelsPointInHalfASecond) {
    StartWith({Small});
    Run(0.6f);
    const Vector3 from = belt().transform().position();
    belt().UpdateConveyorBeltPosition(Middle);
    Run(0.24f);
    const Vector3 midway = belt().transform().position();
    EXPECT_FALSE(Near(midway, from, 0.1f));
    EXPECT_FALSE(Near(midway, {7.0f, 0.0f, -1.0f}, 0.1f));
    Run(0.26f);
    EXPECT_TRUE(Near(belt().transform().position(), {7.0f, 0.0f, -1.0f}, 1e-3f));

    // A level without a point throws instead of being passed over in silence.
    belt().conveyorBeltPoint.erase(XL);
    EXPECT_THROW(belt().UpdateConveyorBeltPosition(XL), MissingEntry);
}

}  // namespace
}  // namespace crusher::test
