/*
 * Follows an object from its flight to its crushing. The launch pad aims it at a crusher and
 * starts a flight; the detector of that crusher starts the crushing on arrival, which registers
 * the object at once and crushes it after a random delay. The tests enter this chain at different
 * points, often by setting currentCrusher or isCrushing or calling a trigger handler by hand, and
 * the delay test watches isKinematic to see when the crush has run.
 */
#include <string>
#include <vector>

#include "field/CrushDetector.h"
#include "field/DeformCrusableObject.h"
#include "field/FieldFixture.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "tween/Tween.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

class Crushable : public FieldTest {
  protected:
    // Index 0 is the Middle crusher and index 1 the Small one; the tests pick them by these
    // numbers.
    Crushable() { StartWith({Middle, Small}); }

    CrushDetector& DetectorOf(Crusher& crusher) {
        return Need<CrushDetector>(*FindChild(crusher, "Detector"));
    }
    // Throws when the child is missing, so callers can use the pointer without a null check.
    static SceneObject* FindChild(Crusher& crusher, const char* name) {
        for (Transform* child : crusher.transform().children()) {
            if (child->sceneObject().name() == name) return &child->sceneObject();
        }
        throw std::runtime_error(std::string("the crusher has no ") + name);
    }
    // A squeezable object floating where it is put; it turns kinematic the moment its Crush runs.
    DeformCrusableObject& Floating(const Vector3& at) {
        auto& object = Make<DeformCrusableObject>("Squeezable", at);
        Need<RigidBody>(object).useGravity(false);
        return object;
    }
};

TEST_F(Crushable, StartCrushRegistersAndCrushesAfterTheDrawnDelayNotAtOnce) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 42u}) {
        // The first draw after seeding tells the delay in advance; seeding again makes StartCrush
        // draw the same number. No other random draw may come between the second seeding and
        // StartCrush, or the prediction fails.
        Random::InitState(seed);
        const float delay = Random::Range(0.5f, 1.5f);
        Random::InitState(seed);
        Crusher& target = crusher(1);
        const int before = target.GetCrushableObjectCount();
        // Objects of earlier seeds are not removed here, so each gets its own height: 21 for seed
        // 1, 62 for seed 42.
        auto& object = Floating({0.0f, 20.0f + static_cast<float>(seed), 0.0f});
        const float startedAt = Time::time();
        object.StartCrush(target);

        EXPECT_TRUE(object.isCrushing);
        EXPECT_EQ(object.currentCrusher.get(), &target);
        EXPECT_EQ(target.GetCrushableObjectCount(), before + 1);
        EXPECT_FALSE(Need<RigidBody>(object).isKinematic()) << "not crushed at once";
        while (!Need<RigidBody>(object).isKinematic() && Time::time() - startedAt < 2.0f) scene.Tick(kFrame);
        const float crushedAfter = Time::time() - startedAt;
        // The crush runs in the first frame at or after the delay, so it may be late by up to one
        // frame but not early.
        EXPECT_GE(crushedAfter, delay - 1e-4f) << "seed " << seed;
        EXPECT_LT(crushedAfter, delay + kFrame + 1e-4f) << "seed " << seed;
    }
}

struct ArrivalCase {
    const char* name;
    bool tagged;
    bool crushing;
    int aimedAt;  // roster index, or -1 for none
    bool crushedHere;
};

TEST_F(Crushable, DetectorsStartOnlyIdleObjectsAimedAtTheirOwnCrusher) {
    const ArrivalCase cases[] = {
        {"aimed here", true, false, 1, true},        {"aimed at the other crusher", true, false, 0, false},
        {"aimed nowhere", true, false, -1, false},   {"already being crushed", true, true, 1, false},
        {"not a crushable", false, false, 1, false},
    };
    Crusher& here = crusher(1);
    for (const ArrivalCase& c : cases) {
        auto& object = Floating({0.0f, 20.0f, 0.0f});
        if (!c.tagged) object.sceneObject().tag("Untagged");
        object.isCrushing = c.crushing;
        if (c.aimedAt >= 0)
            object.currentCrusher = Ref<Crusher>(crusher(static_cast<std::size_t>(c.aimedAt)));
        const int before = here.GetCrushableObjectCount();

        DetectorOf(here).OnTriggerEnter(Need<Collider>(object));

        EXPECT_EQ(here.GetCrushableObjectCount(), before + (c.crushedHere ? 1 : 0)) << c.name;
        // An object already being crushed keeps its flag but is not counted a second time.
        EXPECT_EQ(object.isCrushing, c.crushing || c.crushedHere) << c.name;
        scene.Destroy(object.sceneObject());
    }
}

TEST_F(Crushable, AnObjectAimedAtACrusherStartsWhenItEntersItsDetector) {
    Crusher& target = crusher(1);
    auto& object = Floating(FindChild(target, "Detector")->transform().position());
    object.currentCrusher = Ref<Crusher>(target);
    scene.Tick(kFrame);
    EXPECT_TRUE(object.isCrushing);
    EXPECT_EQ(target.GetCrushableObjectCount(), 1);
    scene.Tick(kFrame);
    EXPECT_EQ(target.GetCrushableObjectCount(), 1) << "registered once";
}

TEST_F(Crushable, ATaggedObjectWithoutTheRecordFailsTheDetector) {
    auto& object = scene.CreateObject("impostor");
    object.tag(kCrushableTag);
    auto& collider = object.AddComponent<SphereCollider>();
    // The tag alone is not enough: a tagged object without the crushable component is an error,
    // not something to pass over.
    EXPECT_THROW(DetectorOf(crusher(0)).OnTriggerEnter(collider), MissingReference);
}

TEST_F(Crushable, ARedirectedFlightIsHalfALaunchWithoutAHopAndReplacesTheLaunch) {
    Crusher& target = crusher(1);
    auto& object = Make("Plain", {5.0f, 1.0f, 0.0f});
    pad().OnTriggerEnter(Need<Collider>(object));
    ASSERT_TRUE(object.isLaunching);
    ASSERT_EQ(object.currentCrusher.get(), &target);

    // At 0.8 s of a 1 s launch, the old flight would end 0.2 s after the redirect; the check up to
    // 0.45 s shows that it was replaced.
    Run(0.8f);
    target.transform().position(target.transform().position() + Vector3(0.0f, 0.0f, 1.0f));
    const Vector3 start = object.transform().position();
    const Vector3 end = target.landPoint->position();
    const float redirectedAt = Time::time();
    object.RedirectObjectLaunch();

    float top = std::max(start.y, end.y);
    while (object.isLaunching && Time::time() - redirectedAt < 1.0f) {
        scene.Tick(kFrame);
        top = std::max(top, object.transform().position().y);
        if (Time::time() - redirectedAt < 0.45f) {
            EXPECT_TRUE(object.isLaunching) << "the launch's own end (at 1 s) never runs";
        }
    }
    EXPECT_NEAR(Time::time() - redirectedAt, 0.5f, kFrame + 1e-4f) << "half the launch time";
    EXPECT_LE(top, std::max(start.y, end.y) + 1e-4f) << "no hop";
    EXPECT_TRUE(Near(object.transform().position(), end));
    EXPECT_TRUE(Near(Need<RigidBody>(object).velocity(), Vector3(0.0f)));

    Global::money(30);
    manager().BuyCrusher();
    // Kill returns how many tweens it ended; 0 means that the purchase started no new flight for
    // the object.
    EXPECT_EQ(Tween::Kill(object.sceneObject()), 0) << "a landed object is not redirected again";
}

}  // namespace
}  // namespace crusher::test
