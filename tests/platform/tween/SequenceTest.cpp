// Sequences: children in order, joined and inserted, loops that restart or play back, eases over the pass.

#include "io/Log.h"
#include "platform/tween/TweenFixture.h"

namespace crusher::test {
namespace {

// Two glides of the anchored position, back and forth without end, as the recording hand loops.
TEST_F(TweenFixture, AnEndlessYoyoPlaysTheGlidesForwardThenBackward) {
    const Vector2 first(100, 0), second(100, 100);
    Sequence loop = Sequence::Create()
                        .Append(Tween::AnchorPos(rect, first, 0.25f).SetEase(Ease::Linear))
                        .Append(Tween::AnchorPos(rect, second, 0.25f).SetEase(Ease::Linear))
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetTarget(rect);
    struct Sample {
        float at;
        Vector2 expected;
    };
    const Sample samples[] = {
        {0.125f, {50, 0}},
        {0.25f, first},
        {0.265625f, {100, 6.25f}},  // the frame after crossing
                                    // into the second glide
        {0.375f, {100, 50}},
        {0.5f, second},
        {0.625f, {100, 50}},
        {0.75f, first},
        {0.765625f, {93.75f, 0}},  // the frame after crossing back into the first: it has the last word
        {0.875f, {50, 0}},
        {1.0f, {0, 0}},
        {1.125f, {50, 0}},
        {1.5f, second},
        {2.0f, {0, 0}},
        {2.0625f, {25, 0}},
    };
    float now = 0;
    for (const Sample& s : samples) {
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(rect.anchoredPosition().x, s.expected.x, 1e-3f) << "at " << s.at;
        EXPECT_NEAR(rect.anchoredPosition().y, s.expected.y, 1e-3f) << "at " << s.at;
    }
    EXPECT_TRUE(loop.IsActive());
    EXPECT_EQ(Tween::Kill(rect), 1) << "the sequence is found by its target";
    const Vector2 stoppedAt = rect.anchoredPosition();
    Run(0.25f);
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(rect.anchoredPosition(), stoppedAt);
}

TEST_F(TweenFixture, ASequenceEaseShapesTheWholePass) {
    Sequence::Create()
        .Append(Tween::AnchorPosX(rect, 100, 0.25f).SetEase(Ease::Linear))
        .Append(Tween::AnchorPosX(rect, 200, 0.25f).SetEase(Ease::Linear))
        .SetEase(Ease::InSine);
    Run(0.25f);
    // Halfway through the pass the playhead is at InSine(0.5) of it, still inside the first glide.
    const float playhead = 0.5f * EaseValue(Ease::InSine, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition().x, 100.0f * playhead / 0.25f, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(rect.anchoredPosition().x, 200.0f);
}

TEST_F(TweenFixture, RestartLoopsRewindJoinedChildrenAndCompleteOnce) {
    int completions = 0;
    int childCompletions = 0;
    Sequence::Create()
        .Append(
            Tween::MoveX(transform, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++childCompletions; }))
        .Join(Tween::Fade(label, 0, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(Tween::MoveY(transform, 2, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_EQ(transform.position(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(label.color().a, 0.5f) << "joined: runs beside the first child";
    Run(0.5f);
    EXPECT_EQ(transform.position(), Vector3(1, 0, 0)) << "the interval holds";
    Run(0.375f);  // 1.125: an eighth into the second pass, which starts over from the start values
    EXPECT_EQ(transform.position(), Vector3(0.25f, 0, 0));
    EXPECT_EQ(label.color().a, 0.75f);
    EXPECT_EQ(completions, 0);
    Run(0.875f);  // 2.0
    EXPECT_EQ(transform.position(), Vector3(1, 2, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(childCompletions, 2) << "a child completes in every pass";
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenFixture, ANestedSequencePlaysInsideAYoyo) {
    Sequence inner = Sequence::Create()
                         .Append(Tween::MoveX(transform, 1, 0.25f).SetEase(Ease::Linear))
                         .Append(Tween::MoveZ(transform, 1, 0.25f).SetEase(Ease::Linear));
    // A pass of 0.75 s: the inner sequence and the scale both run from 0.25 to 0.75.
    Sequence::Create()
        .Insert(0.25f, inner)
        .Join(Tween::Scale(transform, 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Run(0.125f);
    EXPECT_EQ(transform.position(), Vector3(0, 0, 0)) << "the inner sequence waits for its insert time";
    Run(0.5f);  // 0.625: halfway through the inner sequence's second glide
    EXPECT_TRUE(Near(transform.position(), {1, 0, 0.5f}));
    EXPECT_TRUE(Near(transform.localScale(), Vector3(1.75f)));
    Run(0.375f);  // 1.0: the playback is back at 0.5, inside the first glide again
    Run(0.0625f);
    EXPECT_TRUE(Near(transform.position(), {0.75f, 0, 0}));
    EXPECT_TRUE(Near(transform.localScale(), Vector3(1.375f)));
    Run(0.4375f);  // 1.5: the second pass has played everything back
    EXPECT_EQ(transform.position(), Vector3(0, 0, 0));
    EXPECT_EQ(transform.localScale(), Vector3(1));
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

TEST_F(TweenFixture, AChildWhoseTargetIsDestroyedDropsOutAndTheRestPlaysOn) {
    LogCapture log;
    SceneObject& doomed = scene.CreateObject("doomed");
    bool done = false;
    Sequence::Create()
        .Append(Tween::MoveX(transform, 1, 0.25f))
        .Append(Tween::MoveX(doomed.transform(), 1, 0.25f))
        .Append(Tween::MoveY(transform, 1, 0.25f))
        .OnComplete([&] { done = true; });
    Run(0.125f);
    Destroy(doomed);
    Run(1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(transform.position(), Vector3(1, 1, 0));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TweenFixture, TweensJoinASequenceOnlyBeforeEitherStarts) {
    LogCapture log;
    Tween running = Tween::MoveX(transform, 1, 0.5f).SetEase(Ease::Linear);
    Sequence sequence = Sequence::Create().Append(Tween::MoveY(transform, 1, 0.25f));
    Run(0.125f);
    sequence.Append(running);
    sequence.Append(Tween::MoveZ(transform, 1, 0.25f));
    EXPECT_EQ(log.errors().size(), 2u);
    Run(0.5f);
    EXPECT_EQ(transform.position(), Vector3(1, 1, 1))
        << "all three run on as they were, the refused ones alone";
}

}  // namespace
}  // namespace crusher::test
