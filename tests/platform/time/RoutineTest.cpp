/*
 * Drives routines, which are coroutines started on a behaviour, and checks when they resume, how
 * they stop and where their errors go. `Waiter` stamps labels with real time as its routines move
 * along; the tests advance the scene by hand and read the stamps back through `MarkTime`. The
 * later tests cover calls scheduled by method name and a free routine that takes no behaviour at
 * all.
 */
#include <gtest/gtest.h>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "support/TestScene.h"
#include "time/Time.h"

namespace crusher {
namespace {

class Waiter : public Behaviour {
  public:
    std::vector<std::pair<std::string, float>> marks;  // label, real time

    void Mark(const std::string& label) { marks.emplace_back(label, Time::unscaledTime()); }

    TimedRoutine WaitScaled(float seconds) {
        Mark("begin");
        co_await WaitForSeconds{seconds};
        Mark("end");
    }
    TimedRoutine Forever() {
        while (true) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    TimedRoutine Inner() {
        co_await WaitForSeconds{0.5f};
        Mark("inner");
        throw std::runtime_error("inner failed");
    }
    TimedRoutine Outer() {
        try {
            co_await Inner();
        } catch (const std::exception& error) {
            Mark(std::string("caught ") + error.what());
        }
        co_await WaitForSecondsRealtime{0.5f};
        Mark("outer");
    }
    int crushed = 0;
    virtual void Crush() { ++crushed; }
};

class DerivedWaiter : public Waiter {
  public:
    void Crush() override { crushed += 10; }
};

// Gives the time of the earliest mark with that label, or -1 when there is none, which the tests
// read as "not reached yet".
float MarkTime(const Waiter& w, const std::string& label) {
    for (const auto& [l, t] : w.marks) {
        if (l == label) return t;
    }
    return -1.0f;
}

struct RoutineTest : ::testing::Test {
    void SetUp() override {
        // Only the base method is registered. Calling through a pointer to a virtual member picks
        // the override at run time, so `DerivedWaiter` needs no "Crush" entry of its own.
        TypeRegistry::Instance().Register<Waiter, Behaviour>("Waiter").Method("Crush", &Waiter::Crush);
        TypeRegistry::Instance().Register<DerivedWaiter, Waiter>("DerivedWaiter");
    }
    // Has to stay above `waiter`, whose initializer creates an object in it: members are
    // initialized in declaration order.
    Scene scene;
    Waiter& waiter = scene.CreateObject("w").AddComponent<Waiter>();
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    Time::timeScale(2.0f);
    waiter.StartRoutine(waiter.WaitScaled(1.0f));
    EXPECT_EQ(waiter.marks.size(), 1u) << "runs synchronously up to its first wait";
    test::RunFor(scene, 0.6f, 0.01f);
    // One scaled second at scale 2 takes 0.5 s of real time; the margin allows the end to come one
    // 0.01 s frame late.
    EXPECT_NEAR(MarkTime(waiter, "end"), 0.5f, 0.011f) << "time scale 2 halves the real wait";
}

TEST_F(RoutineTest, AZeroWaitResumesInALaterFrame) {
    waiter.StartRoutine(waiter.WaitScaled(0.0f));
    EXPECT_EQ(MarkTime(waiter, "end"), -1.0f);
    scene.Tick(0.01f);
    EXPECT_NE(MarkTime(waiter, "end"), -1.0f);
}

TEST_F(RoutineTest, StopByHandleAndByDeactivation) {
    const RoutineHandle handle = waiter.StartRoutine(waiter.Forever());
    test::RunFrames(scene, 3);
    // `Forever` waits before it marks, so three frames give three ticks and the start itself gives
    // none.
    EXPECT_EQ(waiter.marks.size(), 3u);
    waiter.StopRoutine(handle);
    test::RunFrames(scene, 3);
    EXPECT_EQ(waiter.marks.size(), 3u);
    waiter.StopRoutine(handle);  // stale: ignored

    waiter.StartRoutine(waiter.Forever());
    test::RunFrames(scene, 2);
    waiter.sceneObject().SetActive(false);
    test::RunFrames(scene, 3);
    // Three ticks from the first routine and two from the second; deactivation ends a routine
    // rather than pausing it, as the running count of zero confirms.
    EXPECT_EQ(waiter.marks.size(), 5u);
    EXPECT_EQ(scene.routines().runningCount(), 0u);
    LogCapture log;
    EXPECT_FALSE(waiter.StartRoutine(waiter.Forever())) << "an inactive object cannot start routines";
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(RoutineTest, NestedRoutinesPassErrorsToTheirParent) {
    LogCapture log;
    waiter.StartRoutine(waiter.Outer());
    test::RunFor(scene, 1.2f, 0.01f);
    EXPECT_NEAR(MarkTime(waiter, "inner"), 0.5f, 0.011f);
    EXPECT_NE(MarkTime(waiter, "caught inner failed"), -1.0f);
    // 0.5 s in `Inner` plus 0.5 s after the catch. Each wait can end a frame late, hence twice the
    // margin.
    EXPECT_NEAR(MarkTime(waiter, "outer"), 1.0f, 0.021f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(RoutineTest, AnErrorLeavingARoutineIsLoggedAndEndsIt) {
    LogCapture log;
    waiter.StartRoutine(waiter.Inner());
    test::RunFor(scene, 1.0f);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"inner failed"}));
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ScheduledCallsReachTheMostDerivedOverrideAndDieWithTheirTarget) {
    auto& derived = scene.CreateObject("d").AddComponent<DerivedWaiter>();
    derived.Invoke("Crush", 0.5f);
    waiter.Invoke("Crush", 0.5f);
    test::RunFor(scene, 0.6f);
    EXPECT_EQ(derived.crushed, 10);
    EXPECT_EQ(waiter.crushed, 1);

    // The plain reference `waiter` dangles once its object is destroyed, so the final check goes
    // through this `Ref`.
    Ref<Waiter> gone(waiter);
    waiter.Invoke("Crush", 0.5f);
    scene.Destroy(waiter.sceneObject());
    test::RunFor(scene, 1.0f);  // must not touch the freed behaviour
    EXPECT_FALSE(gone);
}

// `balance` is used by reference after the wait, so the caller's variable must outlive the
// routine; `label` is a parameter by value and lives in the coroutine's own frame.
AsyncRoutine Credit(int& balance, Ref<SceneObject> label, float delay) {
    co_await WaitForSeconds{delay};
    balance += 5;
    label->name("credited");  // throws once the label is gone
}

TEST_F(RoutineTest, AsyncRoutinesOutliveTheirCallerAndFailOnDestroyedObjects) {
    int balance = 0;
    auto& label = scene.CreateObject("label");
    Credit(balance, Ref<SceneObject>(label), 0.0f);
    EXPECT_EQ(balance, 0) << "the credit happens in a later frame";
    scene.Tick(0.01f);
    EXPECT_EQ(balance, 5);
    EXPECT_EQ(label.name(), "credited");

    LogCapture log;
    Credit(balance, Ref<SceneObject>(label), 0.5f);
    scene.Destroy(label);
    test::RunFor(scene, 0.6f);
    // The addition comes before the line that throws, so the failed credit still counts: 5 + 5 =
    // 10.
    EXPECT_EQ(balance, 10);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("MissingReference"), std::string::npos);
}

}  // namespace
}  // namespace crusher
