/*
 * Checks which trigger events arrive, in which step and at which behaviours. A static trigger box
 * and a body with its collider on a child each carry a TriggerLog, and the tests compare what the
 * two sides recorded. Because the records hold the step number, missing and doubled events show up
 * as breaks in the sequence. Bodies are driven through the trigger, placed by code or left inside
 * while the trigger is switched, and listeners are disabled, added and destroyed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "physics/Physics.h"
#include "physics/SphereCollider.h"
#include "platform/physics/PhysicsScene.h"

namespace crusher {
namespace {

using test::FixedAction;
using test::kStep;
using test::Step;
using test::TriggerLog;
using test::TriggerRecord;

struct Trigger {
    // The members refer to objects the scene holds, so a Trigger must not be used after its scene
    // or its object is gone.
    SceneObject& object;
    BoxCollider& collider;
    TriggerLog& log;
};

Trigger MakeTrigger(Scene& scene, const Vector3& position, const Vector3& size = Vector3(1)) {
    auto& object = scene.CreateObject("trigger");
    object.transform().position(position);
    auto& collider = object.AddComponent<BoxCollider>();
    collider.size(size);
    collider.isTrigger(true);
    return {object, collider, object.AddComponent<TriggerLog>()};
}

// A body whose collider sits on a child, as crushable templates have them.
struct Mover {
    SceneObject* root;
    SceneObject* part;
    RigidBody* body;
    TriggerLog* rootLog;
    TriggerLog* partLog;
};

// The body sits on the root, without a collider there, and the 0.5 box on the child. Both carry a
// log, so a test can tell events delivered to the collider's object from those passed on to the
// body's.
Mover MakeMover(Scene& scene, const Vector3& position) {
    auto& root = scene.CreateObject("mover");
    root.transform().position(position);
    auto& body = root.AddComponent<RigidBody>();
    body.useGravity(false);
    auto& rootLog = root.AddComponent<TriggerLog>();
    auto& part = scene.CreateObject("part", &root.transform());
    part.AddComponent<BoxCollider>().size(Vector3(0.5f));
    return {&root, &part, &body, &rootLog, &part.AddComponent<TriggerLog>()};
}

// Enter once, then stay on every following step, then exit once: nothing missing, nothing twice.
void ExpectOnePassage(const std::vector<TriggerRecord>& records, const std::string& other) {
    // Room for one event of each kind, and a guard for front() and back(). A failure leaves only
    // this helper; the calling test goes on.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().kind, TriggerRecord::Enter);
    EXPECT_EQ(records.back().kind, TriggerRecord::Exit);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].other, other);
        if (i > 0) {
            // The exit counts as well: it has to come in the step right after the last stay.
            EXPECT_EQ(records[i].step, records[i - 1].step + 1) << "one event per step, none skipped";
        }
        if (i > 0 && i + 1 < records.size()) {
            EXPECT_EQ(records[i].kind, TriggerRecord::Stay);
        }
    }
}

struct MoverCase {
    const char* name;
    bool kinematic;
};

void PrintTo(const MoverCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerPassage : public ::testing::TestWithParam<MoverCase> {};

TEST_P(TriggerPassage, EntersOnceStaysEveryStepAndExitsOnce) {
    Scene scene;
    Trigger trigger = MakeTrigger(scene, {0, 0, 0});
    Mover mover = MakeMover(scene, {-2, 0, 0});
    // Static triggers see kinematic bodies as well as dynamic ones.
    if (GetParam().kinematic) {
        mover.body->isKinematic(true);
        // Gives 0.04 m per step, the same 2 m/s as the dynamic case, so both cases share one
        // expected count.
        mover.root->AddComponent<FixedAction>().action = [&] {
            mover.body->MovePosition(mover.body->position() + Vector3(2.0f * kStep, 0, 0));
        };
    } else {
        mover.body->velocity({2, 0, 0});
    }
    // 100 steps carry the mover from x = -2 to about 2, so it starts and ends clear of the
    // trigger.
    Step(scene, 100);

    const auto& seen = trigger.log.records;
    // The trigger is told the collider that touched it, so the name is that of the child and not
    // of the body's object.
    ExpectOnePassage(seen, "part");
    // Touching from |x| < 0.75 (half sizes 0.5 + 0.25) at 2 m/s: about 37 steps inside.
    EXPECT_NEAR(static_cast<double>(seen.size()), 0.75 * 2 / (2 * kStep), 3);
    ExpectOnePassage(mover.partLog->records, "trigger");
    // The object carrying the body hears of its child's triggers too.
    ExpectOnePassage(mover.rootLog->records, "trigger");
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassage,
                         ::testing::Values(MoverCase{"Dynamic", false}, MoverCase{"Kinematic", true}),
                         [](const auto& c) { return std::string(c.param.name); });

struct SwitchCase {
    const char* name;
    std::function<void(Trigger& trigger)> off;
    std::function<void(Trigger& trigger)> on;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class TriggerSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(TriggerSwitch, OffAndOnMakesBodiesInsideEnterAgain) {
    Scene scene;
    // Three wide around a mover that stays at its centre, so each event after the first comes from
    // switching and not from motion.
    Trigger trigger = MakeTrigger(scene, {0, 0, 0}, Vector3(3));
    Mover mover = MakeMover(scene, {0, 0, 0});
    Step(scene, 5);
    // A reference to the live records: clear() below empties the trigger's own log.
    auto& log = trigger.log.records;
    // One enter and four stays.
    ASSERT_EQ(log.size(), 5u);

    // Within one call: the body is reported as entering at the next step, and never as leaving.
    log.clear();
    GetParam().off(trigger);
    // No step runs in between, so physics must remember the switch itself rather than compare the
    // state before and after.
    GetParam().on(trigger);
    Step(scene, 2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, TriggerRecord::Enter);
    EXPECT_EQ(log[1].kind, TriggerRecord::Stay);

    // Off for a while: silence, no exit; back on: enter.
    log.clear();
    GetParam().off(trigger);
    Step(scene, 3);
    EXPECT_TRUE(log.empty());
    GetParam().on(trigger);
    Step(scene, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, TriggerRecord::Enter);
    // This log was never cleared, so it covers both rounds of switching.
    EXPECT_EQ(mover.partLog->Count(TriggerRecord::Exit), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, TriggerSwitch,
    ::testing::Values(SwitchCase{"Collider", [](Trigger& trigger) { trigger.collider.enabled(false); },
                                 [](Trigger& trigger) { trigger.collider.enabled(true); }},
                      SwitchCase{"Object", [](Trigger& trigger) { trigger.object.SetActive(false); },
                                 [](Trigger& trigger) { trigger.object.SetActive(true); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Trigger, BodyMovedByCodeIsWherePhysicsSeesIt) {
    Scene scene;
    Trigger trigger = MakeTrigger(scene, {3, 2, 0});
    Mover mover = MakeMover(scene, {0, 2, 0});
    mover.body->useGravity(true);
    // Written every physics step before the world steps, as a physics-mode tween does.
    int step = 0;
    mover.root->AddComponent<FixedAction>().action = [&] {
        ++step;
        // Sets y back to 2 in every step, so a fall cannot add up across steps while the speed
        // still does: after 10 steps it is 1.96 m/s, and the last step alone lowers the body by
        // 0.039.
        mover.root->transform().position({0.1f * static_cast<float>(step), 2, 0});
    };
    Step(scene, 10);
    const float x = mover.root->transform().position().x;
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    // Its velocity is kept (gravity builds it up), but it moves by it only within each step.
    EXPECT_NEAR(mover.root->transform().position().y, 2.0f - 9.81f * 10 * kStep * kStep, 1e-3f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{x, 5, 0}, {0, -1, 0}}, 10, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "part");
    // The child's box is 0.5 high, so the ray from above meets it 0.25 over the body's centre.
    EXPECT_NEAR(hit.point.y, mover.root->transform().position().y + 0.25f, 1e-3f);

    // It touches the trigger (|x - 3| < 0.76) from the step that writes x = 2.3 on.
    Step(scene, 20);
    const auto& seen = trigger.log.records;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().kind, TriggerRecord::Enter);
    // At step 22 the distance is 0.8 and at step 23 it is 0.7, so the enter must come in the very
    // step that writes the position, not one later.
    EXPECT_EQ(seen.front().step, 23);
}

TEST(Trigger, DeliveredToBehavioursOfBothObjectsAndOnlyToLiveOnes) {
    Scene scene;
    Trigger trigger = MakeTrigger(scene, {0, 0, 0});
    // A second log on the same object, switched off, next to the live one that serves as
    // comparison.
    auto& quiet = trigger.object.AddComponent<TriggerLog>();
    quiet.enabled(false);
    auto& ball = scene.CreateObject("ball");
    auto& ballCollider = ball.AddComponent<SphereCollider>();
    ballCollider.radius(0.2f);
    ball.AddComponent<RigidBody>().useGravity(false);
    auto& ballLog = ball.AddComponent<TriggerLog>();
    // A callback that switches the ball's collider off ends the ball's events at once.
    int calls = 0;
    struct Switcher : Behaviour {
        std::function<void()> onEnter;
        void OnTriggerEnter(Collider&) override { onEnter(); }
    };
    ball.AddComponent<Switcher>().onEnter = [&] {
        ++calls;
        // Runs while the enter events are being handed out, so delivery has to cope with a
        // collider that goes away in the middle. The contact never reaches a second step, hence no
        // stay on the trigger's side.
        ballCollider.enabled(false);
    };
    Step(scene, 3);
    EXPECT_EQ(trigger.log.Count(TriggerRecord::Enter), 1);
    EXPECT_EQ(ballLog.Count(TriggerRecord::Enter), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(quiet.records.empty()) << "a disabled behaviour hears nothing";
    EXPECT_EQ(trigger.log.Count(TriggerRecord::Stay), 0);
}

TEST(Trigger, ListenersComeAndGoWithTheirComponents) {
    Scene scene;
    Trigger trigger = MakeTrigger(scene, {0, 0, 0});
    auto& ball = scene.CreateObject("ball");
    ball.AddComponent<SphereCollider>().radius(0.2f);
    ball.AddComponent<RigidBody>().useGravity(false);
    // Each of the two types overrides a single event, so a body can have listeners for enter and
    // for stay that come and go separately.
    struct OnlyEnter : Behaviour {
        int* enters = nullptr;
        void OnTriggerEnter(Collider&) override { ++*enters; }
    };
    struct CountStays : Behaviour {
        // Points to a counter in the test, which can still be read after the component is
        // destroyed.
        int* stays = nullptr;
        void OnTriggerStay(Collider&) override { ++*stays; }
    };
    int enters = 0, firstStays = 0, laterStays = 0;
    ball.AddComponent<OnlyEnter>().enters = &enters;
    auto& first = ball.AddComponent<CountStays>();
    first.stays = &firstStays;
    // The ball is inside from the start: the first step gives the enter, the second the first
    // stay.
    Step(scene, 2);
    EXPECT_EQ(enters, 1);
    ASSERT_EQ(firstStays, 1);

    ball.AddComponent<CountStays>().stays = &laterStays;
    // Swaps the listeners between two steps while the contact goes on.
    scene.Destroy(first);
    Step(scene, 2);
    EXPECT_EQ(laterStays, 2) << "a behaviour added later hears the next steps";
    EXPECT_EQ(firstStays, 1) << "a destroyed one hears nothing more";
    // Four steps in contact make one enter and three stays; changing listeners on the ball does
    // not start the contact anew, so the enter count stays at 1 as well.
    EXPECT_EQ(trigger.log.Count(TriggerRecord::Stay), 3);
    EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace crusher
