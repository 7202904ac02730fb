// When tweens run and how they end: delays, time modes, killing and completing, vanished targets,
// callbacks that reach back into the pool.

#include <functional>
#include <stdexcept>

#include "core/Behaviour.h"
#include "io/Log.h"
#include "platform/tween/TweenFixture.h"
#include "time/Time.h"

namespace crusher::test {
namespace {

// ---------------------------------------------------------------- delays and time

TEST_F(TweenFixture, StartValuesAreReadWhenTheDelayEnds) {
    Tween::Move(transform, {1, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(transform.position(), Vector3(0, 0, 0)) << "nothing moves during the delay";
    transform.position({0, 5, 0});  // something else moves the object meanwhile
    Run(0.25f);
    EXPECT_EQ(transform.position(), Vector3(0, 5, 0))
        << "starts from where the object is when the delay ends";
    Run(0.25f);
    // Halfway from (0, 5, 0), the place read when the delay ended, to (1, 0, 0). Start values read
    // at creation would give y = 0 here.
    EXPECT_EQ(transform.position(), Vector3(0.5f, 2.5f, 0));
    Run(0.25f);
    EXPECT_EQ(transform.position(), Vector3(1, 0, 0));
}

TEST_F(TweenFixture, ARiseAndADelayedFadeEndInTheSameFrame) {
    std::int64_t rose = -1, faded = -1;
    // Half a second of rise against a quarter of delay plus a quarter of fade: both are due at 0.5
    // s.
    Tween::MoveY(transform, 0.3f, 0.5f).OnComplete([&] { rose = Time::frameCount(); });
    Tween::Fade(label, 0.0f, 0.25f).SetDelay(0.25f).OnComplete([&] { faded = Time::frameCount(); });
    Run(0.375f);
    // At 0.375 s the fade is 0.125 s into its own 0.25 s, so its fraction is 0.5 and the alpha is
    // 1 - 0.75 = 0.25. No ease was set, so this also pins `OutQuad` as the default for a fade.
    EXPECT_EQ(label.color().a, 1.0f - EaseValue(Ease::OutQuad, 0.5f));
    Run(0.25f);
    // 0.5 s in frames of 1/64 s is 32 frames. The callbacks record the frame number themselves
    // because the run goes on past the end.
    EXPECT_EQ(rose, 32);
    EXPECT_EQ(faded, rose);
    EXPECT_EQ(label.color().a, 0.0f);
}

TEST_F(TweenFixture, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0, byDefault = 0, afterSwitchOff = 0;
    auto linear = [](float* out) {
        return Tween::Float(0, 1, 1, [out](float v) { *out = v; }).SetEase(Ease::Linear);
    };
    linear(&scaled);
    linear(&unscaled).SetIgnoreTimeScale();
    // The switch is shared by all tweens made while it is on, so it must be turned off again. It
    // is read at creation: `byDefault` keeps ignoring the time scale after the switch is back.
    Tween::defaultIgnoreTimeScale(true);
    linear(&byDefault);
    Tween::defaultIgnoreTimeScale(false);
    linear(&afterSwitchOff);
    Time::timeScale(2.0f);
    Run(0.25f);
    // 0.25 s of real time at scale 2 is 0.5 s of scaled time, and a linear pass from 0 to 1 over
    // one second shows that as its value.
    EXPECT_EQ(scaled, 0.5f);
    EXPECT_EQ(unscaled, 0.25f);
    EXPECT_EQ(byDefault, 0.25f) << "the switch makes new tweens ignore the time scale";
    EXPECT_EQ(afterSwitchOff, 0.5f);
}

TEST_F(TweenFixture, PhysicsTweensAdvanceOncePerPhysicsStep) {
    // The step counts below are worked out for this step length, so the test stops at once if it
    // differs.
    ASSERT_EQ(Time::fixedDeltaTime(), 0.02f);
    float perFrame = 0, perStep = 0;
    int steps = 0;
    // Going from 0 to 10 in 10 s linearly makes the value equal to the seconds the tween has
    // advanced.
    Tween::Float(0, 10, 10, [&](float v) { perFrame = v; }).SetEase(Ease::Linear);
    Tween::Float(0, 10, 10, [&](float v) { perStep = v, ++steps; })
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Physics);
    scene.Tick(0.05f);  // two steps of 0.02, 0.01 left over
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(perStep, 0.04f, 1e-6f);
    EXPECT_NEAR(perFrame, 0.05f, 1e-6f);
    scene.Tick(0.05f);  // 0.06 due: three steps
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(perStep, 0.10f, 1e-6f);
    EXPECT_NEAR(perFrame, 0.10f, 1e-6f);
}

TEST_F(TweenFixture, APausedTweenHoldsItsDelayAndItsPlaceUntilPlayed) {
    // Paused before its first frame, so not even the delay may run down during the second that
    // follows.
    Tween move = Tween::MoveX(transform, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).Pause();
    Run(1.0f);
    EXPECT_EQ(transform.position().x, 0.0f);
    EXPECT_TRUE(move.IsActive());
    move.Play();
    Run(0.5f);
    // Of the 0.5 s played, 0.25 s went to the delay and 0.25 s to the glide, which is half of its
    // length.
    EXPECT_EQ(transform.position().x, 0.5f) << "the delay still ran first";
    move.Pause();
    Run(1.0f);
    EXPECT_EQ(transform.position().x, 0.5f);
    move.Play();
    Run(0.25f);
    EXPECT_EQ(transform.position().x, 1.0f);
    EXPECT_FALSE(move.IsActive());
}

// ---------------------------------------------------------------- killing and completing

struct StopCase {
    const char* name;
    // Gets both the fixture and the handle, so that a case can stop the tween through its target
    // or directly.
    std::function<void(TweenFixture&, Tween&)> stop;
    // Decides two expectations together: the final position and whether the completion callback
    // ran once or not at all.
    bool landsOnTheEnd;
    // True only for the kill by scene object, which also reaches the label's fade; a kill by
    // transform leaves the fade running.
    bool stopsTheLabelFade;
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure, so it must
// stay in the namespace of `StopCase`.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenStop : public TweenFixture, public ::testing::WithParamInterface<StopCase> {};

// Three tweens are under way when the case stops one of them: the move, a fade of the label and a
// move of another object. After 1.25 s in all, whatever was not stopped has passed its one-second
// end.
TEST_P(TweenStop, KillingStopsWhereItIsAndCompletingLandsWithItsCallback) {
    const StopCase& c = GetParam();
    Transform& bystander = scene.CreateObject("bystander").transform();
    Tween::MoveX(bystander, 3, 1.0f);
    int completions = 0;
    Tween move = Tween::Move(transform, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween::Fade(label, 0, 1.0f);
    Run(0.25f);
    // Taken just before the stop, as a killed tween must leave exactly these values behind.
    const Vector3 stoppedAt = transform.position();
    const float alphaThen = label.color().a;
    c.stop(*this, move);
    Run(1.0f);

    EXPECT_EQ(transform.position(), c.landsOnTheEnd ? Vector3(1, 0, 0) : stoppedAt);
    EXPECT_EQ(completions, c.landsOnTheEnd ? 1 : 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(label.color().a, c.stopsTheLabelFade ? alphaThen : 0.0f);
    EXPECT_EQ(bystander.position().x, 3.0f) << "other objects' tweens run on";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStop,
    ::testing::Values(
        StopCase{"KillTheTransform", [](TweenFixture& f, Tween&) { Tween::Kill(f.transform); }, false, false},
        StopCase{"KillTheSceneObject", [](TweenFixture& f, Tween&) { Tween::Kill(f.object); }, false, true},
        StopCase{"KillTheHandle", [](TweenFixture&, Tween& tween) { tween.Kill(); }, false, false},
        StopCase{"CompleteTheTransform", [](TweenFixture& f, Tween&) { Tween::Complete(f.transform); }, true,
                 false},
        StopCase{"CompleteTheHandle", [](TweenFixture&, Tween& tween) { tween.Complete(); }, true, false}),
    [](const auto& named) { return std::string(named.param.name); });

// ---------------------------------------------------------------- vanished targets

struct GoneCase {
    const char* name;
    // Must return a tween still running after 0.25 s, with a completion that sets the flag. The
    // flag is a local of the test body, so it has to outlive the callback.
    std::function<Tween(TweenFixture&, bool& completed)> start;
    std::function<void(TweenFixture&)> remove;
};

void PrintTo(const GoneCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenTargetGone : public TweenFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TweenTargetGone, EndsQuietlyWithoutItsCompletion) {
    LogCapture log;
    bool completed = false;
    Tween tween = GetParam().start(*this, completed);
    Run(0.25f);
    // Guards against an empty pass: a tween already over before the removal would satisfy most of
    // the checks below.
    ASSERT_TRUE(tween.IsActive());
    GetParam().remove(*this);
    Run(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
    // The streamed text is evaluated only when the check fails, so `front()` is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

Tween Done(Tween tween, bool& completed) {
    return tween.OnComplete([&completed] { completed = true; });
}

// Each case pairs a way to start a 0.5 s tween with a way to take its target away halfway through:
// destroying the object, its parent or a component, or resetting the material pointer.
INSTANTIATE_TEST_SUITE_P(
    Targets, TweenTargetGone,
    ::testing::Values(
        GoneCase{"DestroyedObject",
                 [](TweenFixture& f, bool& c) {
                     return Done(Tween::Move(f.transform, {1, 1, 1}, 0.5f), c);
                 },
                 [](TweenFixture& f) { Destroy(f.object); }},
        GoneCase{"DestroyedParent",
                 [](TweenFixture& f, bool& c) {
                     Transform& parent = f.scene.CreateObject("parent").transform();
                     // Destroying the parent must take the child with it, so the tween loses its
                     // target without the target being destroyed directly.
                     f.transform.SetParent(&parent);
                     return Done(Tween::Scale(f.transform, 2, 0.5f), c);
                 },
                 [](TweenFixture& f) { Destroy(f.transform.parent()->sceneObject()); }},
        GoneCase{"DestroyedComponent",
                 [](TweenFixture& f, bool& c) { return Done(Tween::Fade(f.label, 0, 0.5f), c); },
                 [](TweenFixture& f) { Destroy(f.label); }},
        GoneCase{"FloatWithATarget",
                 [](TweenFixture& f, bool& c) {
                     // The tween writes through a plain callback, so only `SetTarget` links it to
                     // the object; that link is what ends it when the object goes.
                     return Done(
                         Tween::Float(0, 1, 0.5f, [&f](float v) { f.transform.localScale(Vector3(v)); })
                             .SetTarget(f.object),
                         c);
                 },
                 [](TweenFixture& f) { Destroy(f.object); }},
        GoneCase{"DroppedMaterial",
                 [](TweenFixture& f, bool& c) { return Done(Tween::Fade(f.material, 0, 0.5f), c); },
                 [](TweenFixture& f) { f.material.reset(); }}),
    [](const auto& named) { return std::string(named.param.name); });

// An object destroyed by a behaviour earlier in the same frame is already gone for the tweens.
struct Destroyer : Behaviour {
    void Update() override { Destroy(sceneObject()); }
};

TEST_F(TweenFixture, ATargetDestroyedEarlierInTheFrameIsNotWrittenAgain) {
    SceneObject& doomed = scene.CreateObject("doomed");
    Tween::MoveX(doomed.transform(), 1, 0.5f);
    Run(0.125f);
    // The last position written while the object was whole; any other value seen later means that
    // the mover wrote again.
    const float x = doomed.transform().position().x;
    Transform* doomedTransform = &doomed.transform();
    doomed.AddComponent<Destroyer>();
    bool wroteAfterDestroy = false;
    // Runs after the mover in the same pass: the object is still allocated but on its way out.
    Tween::Float(0, 1, 1, [&](float) { wroteAfterDestroy |= doomedTransform->position().x != x; });
    // One frame only: the second tween reads through a raw pointer, which is meant to hold just
    // for this pass.
    scene.Tick(kFrame);
    EXPECT_FALSE(wroteAfterDestroy);
    // The observing tween is the one left; the mover has been dropped.
    EXPECT_EQ(scene.tweens().activeCount(), 1u);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndTheOthersRunOn) {
    LogCapture log;
    bool secondDone = false;
    // Throws from inside the value callback partway through, whereas the next tween throws from
    // its completion. The third has no failure and shows that neither stops the pass.
    Tween::Float(0, 1, 0.25f, [](float v) {
        if (v > 0.5f) throw std::runtime_error("value callback failed");
    });
    Tween::MoveX(transform, 1, 0.25f).OnComplete([] { throw std::runtime_error("completion failed"); });
    Tween::MoveY(transform, 1, 0.25f).OnComplete([&] { secondDone = true; });
    Run(0.5f);
    EXPECT_TRUE(secondDone);
    // x reaches 1 even though that tween's completion throws, since the final value is written
    // regardless.
    EXPECT_EQ(transform.position(), Vector3(1, 1, 0));
    EXPECT_TRUE(log.Contains("value callback failed"));
    EXPECT_TRUE(log.Contains("completion failed"));
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenFixture, CallbacksMayKillAndCreateTweensWhileThePoolAdvances) {
    // Kills itself from its own value callback: stops there, no completion.
    float last = 0;
    bool selfCompleted = false;
    // Declared before it is assigned because the callback captures it by reference; by the time
    // the callback runs it holds the handle.
    Tween self;
    self = Tween::Float(0, 1, 0.5f, [&](float v) {
               last = v;
               if (v > 0.25f) self.Kill();
           }).OnComplete([&] { selfCompleted = true; });

    // A completion starts the next leg on the same target; it starts from where the first ended.
    Tween::MoveX(transform, 1, 0.25f).OnComplete([this] { Tween::MoveY(transform, 1, 0.25f); });

    // A completion makes a tween and kills it at once, before it was ever filed.
    Transform& other = scene.CreateObject("other").transform();
    // The new tween aims at 5 but is killed inside the callback, so z must stay at 1. The count of
    // 1 shows that the finishing tween on the same target is not counted again.
    Tween::MoveZ(other, 1, 0.125f).OnComplete([&other] {
        Tween::MoveZ(other, 5, 0.25f);
        EXPECT_EQ(Tween::Kill(other), 1);
    });

    // A value callback makes hundreds of tweens mid-pass, growing the pool under the running callback.
    int spawnedDone = 0;
    // Keeps the burst to a single frame; without it every later value callback would add another
    // 600 tweens.
    bool spawned = false;
    Tween::Float(0, 1, 0.25f, [&](float) {
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 600; ++i) Tween::Float(0, 1, 0.125f).OnComplete([&] { ++spawnedDone; });
    });

    // Long enough for each chain to finish. The callbacks refer to locals, so their tweens must be
    // over before the test body returns.
    Run(1.0f);
    // `last` holds the first value above 0.25, the one that triggered the kill. Had the tween gone
    // on it would have passed 0.5.
    EXPECT_GT(last, 0.25f);
    EXPECT_LT(last, 0.5f);
    EXPECT_FALSE(selfCompleted);
    EXPECT_EQ(transform.position(), Vector3(1, 1, 0));
    EXPECT_EQ(other.position().z, 1.0f);
    EXPECT_EQ(spawnedDone, 600);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenFixture, ACallbackCannotReplaceItselfWhileItRuns) {
    LogCapture log;
    int original = 0, replacement = 0, completions = 0;
    Tween self;
    self = Tween::Float(0, 1, 0.25f)
               .OnUpdate([&] {
                   ++original;
                   self.OnComplete([&] { completions += 10; });  // another callback: allowed
                   self.OnUpdate([&] { ++replacement; });        // refused: it is running
               })
               .OnComplete([&] { ++completions; });
    Run(0.5f);
    // 0.25 s at 1/64 s a frame gives 16 updates, so the original callback kept running through the
    // last frame.
    EXPECT_EQ(original, 16);
    EXPECT_EQ(replacement, 0);
    // Setting a completion replaces the earlier one: 1 would mean the change was ignored and 11
    // that both ran.
    EXPECT_EQ(completions, 10);
    EXPECT_TRUE(log.Contains("cannot replace itself"));
}

TEST_F(TweenFixture, StaleHandlesReachNothing) {
    Tween first = Tween::MoveX(transform, 1, 0.1f);
    Run(0.25f);
    ASSERT_FALSE(first.IsActive());
    bool secondDone = false, hijacked = false;
    Tween second =
        Tween::MoveX(transform, 2, 0.25f).SetEase(Ease::Linear).OnComplete([&] { secondDone = true; });
    // With both handles naming the same slot, the pool has to tell the occupants apart by more
    // than the slot number.
    ASSERT_EQ(second.id().slot, first.id().slot) << "the slot is reused, which is what makes this test bite";
    first.OnComplete([&] { hijacked = true; }).SetEase(Ease::InExpo).SetDelay(5).Pause();
    first.Kill();
    first.Complete();
    Run(0.125f);
    // Halfway from 1 to 2 on a linear ease. Had the ease, the five-second delay, the pause, the
    // kill or the completion reached the new tween, x would not be 1.5.
    EXPECT_EQ(transform.position().x, 1.5f);
    Run(0.25f);
    EXPECT_TRUE(secondDone);
    EXPECT_FALSE(hijacked);

    Tween fromAClosedScene;
    {
        // Goes out of scope before the handle is used again, so the handle outlives the scene it
        // was made under.
        Scene closed;
        fromAClosedScene = Tween::Float(0, 1, 1);
    }
    fromAClosedScene.SetEase(Ease::Linear).Kill();
    EXPECT_FALSE(fromAClosedScene.IsActive());
    // A default-constructed handle names no tween and must answer the query just like a stale one.
    EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace crusher::test
