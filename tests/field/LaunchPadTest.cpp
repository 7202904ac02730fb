/*
 * Tests how the launch pad picks a crusher, throws objects to it in a hop, and holds them while
 * crushers merge. Some tests call the pad's trigger handler directly to isolate one decision;
 * others place bodies on the pad and let a physics step report them. Waiting() objects have no
 * gravity, so they stay where they are put until the pad throws them. The isLaunching flag is what
 * links the steps: the pad ignores an object that has it, and it is cleared on landing.
 */
#include <algorithm>
#include <vector>

#include "field/FieldFixture.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "tween/Tween.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

TEST(PadHops, TheHopHeightFollowsTheLevel) {
    // The last value matches none of the three named levels and must give no hop instead of
    // failing.
    const std::pair<CrusherLevel, float> cases[] = {
        {Small, 0.2f}, {Middle, 0.4f}, {XL, 0.6f}, {static_cast<CrusherLevel>(3), 0.0f}};
    for (const auto& [level, height] : cases) EXPECT_FLOAT_EQ(LaunchPad::HopHeight(level), height);
}

// Counts the times the pad's volume reports this object entering.
class PadEnters : public Behaviour {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        // Only contact with the pad counts, so touching another volume cannot disturb the number.
        if (other.GetComponent<LaunchPad>()) ++enters;
    }
};

class Pad : public FieldTest {
  protected:
    static constexpr Vector3 kOnPad{5.0f, 1.0f, 0.0f};

    CrushableObject& Waiting(const Vector3& at = kOnPad) {
        auto& object = Make("Plain", at);
        Need<RigidBody>(object).useGravity(false);
        return object;
    }
};

TEST_F(Pad, ThrowsToTheFreeCrusherWithTheHopOfTheHighestLevelInTheRoster) {
    StartWith({Small, XL});
    auto& object = Make("Plain", kOnPad);  // suitable for Small only
    RigidBody& body = Need<RigidBody>(object);
    // Set beforehand so that the check below proves the throw itself makes the body dynamic again.
    body.isKinematic(true);
    pad().OnTriggerEnter(Need<Collider>(object));
    ASSERT_TRUE(object.isLaunching);
    EXPECT_EQ(object.currentCrusher.get(), &crusher(1));
    EXPECT_FALSE(body.isKinematic());

    const Vector3 start = object.transform().position();
    const Vector3 end = crusher(1).landPoint->position();
    const float across = glm::distance(Vector2(start.x, start.z), Vector2(end.x, end.z));
    float hop = 0.0f;
    float flight = 0.0f;
    // The two-second limit ends the loop if the object never lands; the flight check then fails.
    while (object.isLaunching && flight < 2.0f) {
        scene.Tick(kFrame);
        flight += kFrame;
        const Vector3 p = object.transform().position();
        const float s = glm::distance(Vector2(start.x, start.z), Vector2(p.x, p.z)) / across;
        // Subtracts the straight line from start to end, leaving only the hop. With a start at
        // height 1, an end at 3 and half the way covered, the line is at 2, so an object at 2.6
        // has a hop of 0.6.
        hop = std::max(hop, p.y - (start.y + (end.y - start.y) * s));
    }
    EXPECT_NEAR(hop, 0.6f, 0.01f) << "the XL's hop, though the target is a Small";
    EXPECT_NEAR(flight, 1.0f, kFrame + 1e-4f) << "launchSpeed";
    EXPECT_TRUE(Near(object.transform().position(), end));
    EXPECT_TRUE(Near(body.velocity(), Vector3(0.0f)));
}

TEST_F(Pad, ObjectsThrownInQuickSuccessionShareTheLeastLoadedCrusher) {
    StartWith({Small, Small});
    auto& first = Waiting();
    // Set slightly aside from the first, yet still on the pad, so one step reports both.
    auto& second = Waiting({5.0f, 1.0f, 0.4f});
    scene.Tick(kFrame);
    ASSERT_TRUE(first.isLaunching);
    ASSERT_TRUE(second.isLaunching);
    EXPECT_EQ(first.currentCrusher.get(), &crusher(0));
    EXPECT_EQ(second.currentCrusher.get(), &crusher(0)) << "objects in flight weigh nothing yet";
}

TEST_F(Pad, IgnoresWhatIsInFlightOrNotCrushable) {
    StartWith({Small, Small});
    auto& flying = Waiting({0.0f, 9.0f, 0.0f});
    flying.isLaunching = true;
    // Both crushers are empty, and a new throw would choose crusher 0 as in the test above, so
    // keeping crusher 1 shows that the pad did nothing.
    flying.currentCrusher = Ref<Crusher>(crusher(1));
    pad().OnTriggerEnter(Need<Collider>(flying));
    EXPECT_EQ(flying.currentCrusher.get(), &crusher(1));
    EXPECT_EQ(Tween::Kill(flying.sceneObject()), 0) << "no second throw";

    // The object still has its crushable component; only its tag differs, so the tag alone keeps
    // it from being thrown.
    auto& untagged = Waiting({2.0f, 9.0f, 0.0f});
    untagged.sceneObject().tag("Untagged");
    pad().OnTriggerEnter(Need<Collider>(untagged));
    EXPECT_FALSE(untagged.isLaunching);
}

TEST_F(Pad, HoldsArrivalsDuringAMergeAndThrowsThemAllWhenItIsOver) {
    StartWith({Small, Small});
    Global::money(50);
    manager().Merge();
    // Stops here if no merge began, since the objects would then be thrown at once and the checks
    // on holding would mean nothing.
    ASSERT_TRUE(manager().isMerging);
    auto& first = Waiting();
    auto& second = Waiting({5.0f, 1.0f, 0.4f});
    scene.Tick(kFrame);
    for (CrushableObject* held : {&first, &second}) {
        EXPECT_TRUE(Need<RigidBody>(*held).isKinematic());
        EXPECT_FALSE(held->isLaunching);
        EXPECT_EQ(held->currentCrusher, nullptr);
    }
    while (manager().isMerging) scene.Tick(kFrame);
    // One more frame after the merge lets the pad report again the bodies that never left it.
    scene.Tick(kFrame);
    for (CrushableObject* held : {&first, &second}) {
        EXPECT_TRUE(held->isLaunching) << "thrown once the pad is re-triggered";
        EXPECT_FALSE(Need<RigidBody>(*held).isKinematic());
        EXPECT_EQ(held->currentCrusher.get(), &crusher(0)) << "at the merged crusher";
    }
}

TEST_F(Pad, ARetriggerMakesEveryBodyInsideEnterExactlyOnceMore) {
    StartWith({Small});
    auto& object = Waiting();
    object.isLaunching = true;  // keeps it on the pad
    auto& enters = object.sceneObject().AddComponent<PadEnters>();
    for (int i = 0; i < 5; ++i) scene.Tick(kFrame);
    // Five frames on the pad give one entry: staying inside is not entering again.
    ASSERT_EQ(enters.enters, 1);
    pad().RetriggerPad();
    for (int i = 0; i < 5; ++i) scene.Tick(kFrame);
    EXPECT_EQ(enters.enters, 2);
    // The collider has to end up enabled, or later arrivals would go unnoticed.
    EXPECT_TRUE(pad().collider->enabled());
}

}  // namespace
}  // namespace crusher::test
