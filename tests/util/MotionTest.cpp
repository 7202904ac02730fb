/*
 * Advances a Scene by hand, tick by tick, and checks what timed helpers have done after a known
 * number of frames. The path tests share a fixture that holds the scene, one moving object and a
 * counter raised by the completion callback. The delay and sequencing tests build a scene of their
 * own and count calls or record steps instead. The last test needs no ticks: it puts corner lists
 * into a NavMeshAgent and compares the length reported for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "io/Log.h"
#include "paths/NavMeshAgent.h"
#include "time/Time.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

struct MoveOnPath : ::testing::Test {
    MoveOnPath() { mover.transform().position({0, 0, 0}); }
    void Run(float seconds) {
        // Rounding, not truncation, keeps the count right when the float division lands just under
        // a whole number: 0.1 s must give 5 steps and 0.2 s must give 10.
        for (long i = std::lround(seconds / kStep); i > 0; --i) scene.Tick(kStep);
    }
    Scene scene;
    // Must stay below scene, because members are initialised in declaration order and this
    // initialiser calls into it.
    SceneObject& mover = scene.CreateObject("mover");
    int completions = 0;
};

TEST_F(MoveOnPath, CarriesTheObjectThroughThePointsAndCleansUpAfter) {
    // The list leaves out the start, so the first leg runs from the object's own position at the
    // origin to (5, 0, 0). The 4 is a duration in seconds, not a speed.
    Extensions::MoveOnPath(mover.transform(), {{5, 0, 0}, {5, 0, 5}}, 4.0f, [this] { ++completions; });
    ASSERT_NE(scene.Find("PATH"), nullptr);

    // Updated in physics steps only: a frame too short for a step leaves it where it was.
    scene.Tick(kStep / 2);
    EXPECT_EQ(mover.transform().position(), Vector3(0, 0, 0));
    // The two halves add up to one full step, so this tick brings the first physics step and the
    // first movement.
    scene.Tick(kStep / 2);
    EXPECT_GT(mover.transform().position().x, 0.0f);
    EXPECT_NEAR(mover.transform().forward().x, 1.0f, 1e-3f) << "facing along the first leg";

    float nearestToCorner = 1e9f;
    // The two half frames above have already used up one step.
    float elapsed = kStep;
    // The 5 s limit ends the loop if the callback does not come, so the checks below fail instead
    // of the test hanging.
    while (completions == 0 && elapsed < 5.0f) {
        scene.Tick(kStep);
        elapsed += kStep;
        // Positions are seen once per step, so the corner may fall between two samples. A straight
        // 10 units in 4 s would advance 0.05 a step, which is the scale of the tolerance below.
        nearestToCorner =
            std::min(nearestToCorner, glm::distance(mover.transform().position(), Vector3(5, 0, 0)));
    }
    EXPECT_NEAR(elapsed, 4.0f, 1.5f * kStep);
    EXPECT_LT(nearestToCorner, 0.05f) << "the path runs through every point";
    EXPECT_NEAR(glm::distance(mover.transform().position(), Vector3(5, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(mover.transform().forward().z, 1.0f, 1e-3f) << "facing along the last leg";
    EXPECT_EQ(completions, 1);

    // "PATH" lingers 0.2 s after the end.
    Run(0.1f);
    EXPECT_NE(scene.Find("PATH"), nullptr);
    // Together with the 0.1 s before, this is 0.3 s after the end, well past the 0.2 s for which
    // the path object lingers.
    Run(0.2f);
    EXPECT_EQ(scene.Find("PATH"), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveOnPath, AnObjectThatDiesOnTheWayTakesItsPathWithIt) {
    LogCapture log;
    Extensions::MoveOnPath(mover.transform(), {{0, 0, 10}}, 1.0f, [this] { ++completions; });
    Run(0.2f);
    // Comes 0.2 s into a walk of 1 s, so the path is still in use when its object goes.
    scene.Destroy(mover);
    Run(0.1f);
    EXPECT_EQ(scene.Find("PATH"), nullptr);
    // Carries the clock to 1.3 s, past the moment the walk would have ended, so a late callback
    // would be counted.
    Run(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(MoveOnPath, NoPointsIsRefused) {
    EXPECT_THROW(Extensions::MoveOnPath(mover.transform(), {}, 1.0f), std::invalid_argument);
    EXPECT_EQ(scene.Find("PATH"), nullptr);
}

TEST(Delay, CallsTheActionAfterRealTimeWhateverTheTimeScale) {
    Scene scene;
    Time::timeScale(0.25f);
    int calls = 0;
    Extensions::Delay([&] { ++calls; }, 1.0f);
    EXPECT_EQ(calls, 0) << "returns at once";
    // Nine ticks make 0.9 s of real time, just short of the delay, while game time at a quarter
    // scale has reached only 0.225 s.
    for (int i = 0; i < 9; ++i) scene.Tick(0.1f);
    EXPECT_EQ(calls, 0);
    // Two ticks rather than one, because ten float additions of 0.1 may end slightly below 1 and
    // the action may then wait for the eleventh frame.
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(calls, 1) << "one real second, though only a quarter of game time passed";
    // Three more seconds show that the action is not repeated.
    for (int i = 0; i < 30; ++i) scene.Tick(0.1f);
    EXPECT_EQ(calls, 1);

    Extensions::Delay([&] { ++calls; }, 0.0f);
    EXPECT_EQ(calls, 1) << "even without a wait the action runs in a later frame";
    scene.Tick(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST(Delay, AFailingActionIsLoggedAndAMissingOneRefused) {
    Scene scene;
    LogCapture log;
    // The exception is thrown inside a later tick, not inside this call. It has to end up in the
    // log, since one that left Tick would fail the test.
    Extensions::Delay([] { throw std::runtime_error("the action failed"); }, 0.5f);
    for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
    EXPECT_TRUE(log.Contains("the action failed"));
    EXPECT_THROW(Extensions::Delay(nullptr, 1.0f), std::invalid_argument);
}

TEST(Then, RunsTheFirstRoutineToItsEndBeforeTheSecond) {
    Scene scene;
    std::vector<std::string> steps;
    // A coroutine made from a lambda reaches its captures through the lambda object, so both
    // lambdas are named locals that outlive the ticks. A temporary would be gone by the first
    // resume.
    auto first = [&]() -> TimedRoutine {
        steps.push_back("first begins");
        co_await WaitForSeconds{0.05f};
        steps.push_back("first ends");
    };
    auto second = [&]() -> TimedRoutine {
        steps.push_back("second begins");
        co_await NextFrame{};
        steps.push_back("second ends");
    };
    // Both routines are created here, but the second must not run its body yet: right after Start
    // only "first begins" may be recorded.
    scene.routines().Start(Extensions::Then(first(), second()));
    EXPECT_EQ(steps, std::vector<std::string>{"first begins"});
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"first begins", "first ends", "second begins", "second ends"}));
}

TEST(PathRemainingDistance, SumsTheCornersOfAUsablePath) {
    Scene scene;
    NavMeshAgent& agent = scene.CreateObject("agent").AddComponent<NavMeshAgent>();
    using Status = NavMeshPathStatus;
    struct Case {
        const char* what;
        std::vector<Vector3> corners;
        Status status;
        bool pending;
        float expected;
    };
    // The length is the sum of the segments: (0, 0, 0) to (3, 0, 4) is 5, and on to (3, 0, 10) is
    // 6, giving 11. A single corner sums to 0, whereas -1 means that there is no usable path.
    const Case cases[] = {
        {"complete", {{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}, Status::PathComplete, false, 11},
        {"partial counts too", {{0, 0, 0}, {0, 2, 0}}, Status::PathPartial, false, 2},
        {"a single corner", {{5, 5, 5}}, Status::PathComplete, false, 0},
        {"no corners", {}, Status::PathComplete, false, -1},
        {"invalid", {{0, 0, 0}, {1, 0, 0}}, Status::PathInvalid, false, -1},
        {"still being computed", {{0, 0, 0}, {1, 0, 0}}, Status::PathComplete, true, -1},
    };
    for (const Case& c : cases) {
        agent.SetPath(c.corners, c.status);
        agent.pathPending(c.pending);
        EXPECT_FLOAT_EQ(Extensions::GetPathRemainingDistance(agent), c.expected) << c.what;
    }
    agent.ResetPath();
    EXPECT_FLOAT_EQ(Extensions::GetPathRemainingDistance(agent), -1) << "a fresh agent has no path";
}

}  // namespace
}  // namespace crusher
