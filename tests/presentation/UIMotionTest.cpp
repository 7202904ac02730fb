/*
 * Checks components that move or fade things over time: flying icons, a call-to-action overlay, a
 * growing line and a trajectory preview. Time advances only through the fixture's fixed frames of
 * 1/60 s, so results are compared at chosen moments, with tolerances of about a frame where motion
 * is still going on. Components are set up before their first frame and then driven by a call, a
 * key press or a global switch.
 */
#include "presentation/AnimateLineRendererPoints.h"
#include "presentation/CTAFadeInputCatcher.h"
#include "presentation/DebugDrawing.h"
#include "presentation/PresentationFixture.h"
#include "presentation/TrajectoryPreview.h"
#include "presentation/UIMover.h"
#include "render/LineRenderer.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

class UIMoverTest : public PresentationTest {
  protected:
    UIMoverTest() {
        Canvas& canvas = Make("Canvas").AddComponent<Canvas>();
        SceneObject& wallet = Make("Wallet", &canvas.transform());
        target = &wallet.AddComponent<UIRect>();
        target->anchoredPosition({300.0f, 500.0f});
        SceneObject& icon = Make("Coin", &canvas.transform());
        icon.AddComponent<UIRect>();
        icon.AddComponent<Image>();
        mover = &icon.AddComponent<UIMover>();
        mover->targetRect = Ref<UIRect>(*target);
        // Records the time of each completion, so that tests can check both how often it fires and
        // when.
        mover->OnComplete.AddListener([this] { completions.push_back(Time::time()); });
        Frames(1);
    }
    // Counts images as coins: the icon has one and its copies inherit it, while the wallet has
    // none. One therefore means that only the original is left.
    int Coins() const { return static_cast<int>(scene.FindObjectsOfType<Image>().size()); }

    UIRect* target = nullptr;
    UIMover* mover = nullptr;
    std::vector<float> completions;
};

TEST_F(UIMoverTest, MultiModeSendsCopiesApartAndCompletesOnce) {
    mover->isSingleMode = false;
    const float start = Time::time();
    mover->Fly();
    EXPECT_EQ(Coins(), 2) << "the first copy leaves at once";
    // Multi mode turns this on by itself. In single mode it stays off, which is why the clone in
    // the next test remains.
    EXPECT_TRUE(mover->destroyCloneAfterComplete);
    For(0.1f);
    EXPECT_EQ(Coins(), 2);
    For(0.15f);
    EXPECT_EQ(Coins(), 3) << "the second 0.2 s later";
    // A copy that kept its own mover could start flights of its own.
    EXPECT_EQ(scene.FindObjectsOfType<UIMover>().size(), 1u) << "copies carry no mover";

    // Brings the total to 2.75 s, just past the expected completion at 2.6 s. The copies leave at
    // 0 and 0.2 s and fly for 2 s.
    For(2.5f);
    EXPECT_EQ(Coins(), 1) << "each copy is gone once it arrived";
    ASSERT_EQ(completions.size(), 1u);
    // Two departures 0.2 s apart, a pause after each, then one flight and one pause more.
    EXPECT_NEAR(completions[0] - start, 0.2f + 0.2f + 2.0f + 0.2f, 2 * kFrame);
}

TEST_F(UIMoverTest, SingleModeFliesTheElementItselfAndLeavesItAtTheTarget) {
    mover->flyDuration = 0.5f;
    mover->Fly();
    For(0.6f);
    ExpectNear(mover->transform().position(), target->transform().position(), 1e-3f);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(Coins(), 1);
    EXPECT_TRUE(mover->sceneObject().activeInHierarchy());

    // Cloning flies a copy, which stays unless told to go.
    mover->cloneThisObject = true;
    // The first flight left the element on the target, so it is moved away to give its clone a
    // distance to cover.
    mover->transform().position({0.0f, 0.0f, 0.0f});
    mover->Fly();
    For(0.6f);
    EXPECT_EQ(Coins(), 2);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(PresentationTest, CallToActionFadesOutWhenShownAndBackFromAnywhereElse) {
    struct Case {
        float alpha, snapped, end;
    };
    // Only a fully shown overlay fades out. From anything less it first snaps to 0 and then fades
    // in, so 0.5 goes to 0 and ends at 1.
    const Case cases[] = {{1.0f, 1.0f, 0.0f}, {0.5f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SceneObject& holder = Make("Cta");
        AlphaGroup& group = Make("Overlay", &holder.transform()).AddComponent<AlphaGroup>();
        holder.AddComponent<CTAFadeInputCatcher>();
        group.alpha(c.alpha);
        input->KeyDown(KeyCode::F);
        Frames(1);
        // The fade may already have taken its first step in this frame, hence the wide tolerance.
        EXPECT_NEAR(group.alpha(), c.snapped, 0.1f) << "from " << c.alpha;
        input->KeyUp(KeyCode::F);
        For(0.6f);
        EXPECT_FLOAT_EQ(group.alpha(), c.end) << "from " << c.alpha;
        // Without this, the next case's key press would also reach the old overlay.
        Destroy(holder);
        Frames(1);
    }
}

TEST_F(PresentationTest, LineGrowsSegmentBySegmentWithTheRestAtTheTip) {
    SceneObject& object = Make("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    auto& animate = object.AddComponent<AnimateLineRendererPoints>();
    animate.animationDuration = 1.0f;
    Frames(1);
    EXPECT_EQ(animate.pointsCounts, 4);
    // The zero-length first segment is skipped at once; the second starts from its beginning.
    For(0.5f);
    // Each segment takes the full animationDuration, so half a second covers half of the 2 units.
    // One frame moves the tip by 2 / 60 ≈ 0.033, within the tolerance of 0.05.
    ExpectNear(line.GetPosition(2), {1, 0, 0}, 0.05f);
    // Points not yet reached travel with the tip; left at their final places they would draw the
    // unfinished part of the line.
    ExpectNear(line.GetPosition(3), line.GetPosition(2));
    For(1.0f);
    ExpectNear(line.GetPosition(2), {2, 0, 0});
    ExpectNear(line.GetPosition(3), {2, 1, 0}, 0.05f);
    For(1.0f);
    ExpectNear(line.GetPosition(3), {2, 2, 0});

    // A single point is left as it is.
    LineRenderer& dot = Make("Dot").AddComponent<LineRenderer>();
    // One point forms no segment, so there is nothing to animate and no error to report.
    dot.SetPositions({{1, 2, 3}});
    dot.sceneObject().AddComponent<AnimateLineRendererPoints>();
    Frames(3);
    ExpectNear(dot.GetPosition(0), {1, 2, 3});
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(PresentationTest, TrajectoryFollowsTheLaunchAndShowsOnlyWithTheOverlay) {
    SceneObject& launcher = Make("Launcher");
    launcher.transform().position({1.0f, 2.0f, 0.0f});
    auto& preview = launcher.AddComponent<TrajectoryPreview>();
    const auto points = preview.Points(launcher.transform().position());
    ASSERT_EQ(points.size(), 50u);
    // Velocity first, then position: the first point has already felt one step of gravity.
    ExpectNear(points[0], {1.0f + 20.0f * 0.016f, 2.0f + (20.0f - 9.8f * 0.016f) * 0.016f, 0.0f});
    preview.PointsNum = 0;
    EXPECT_TRUE(preview.Points({}).empty());
    preview.PointsNum = 50;

    Frames(2);
    EXPECT_EQ(launcher.transform().childCount(), 0) << "nothing is made while the overlay is off";
    DebugDrawing::enabled(true);
    Frames(1);
    // The switch is global, so it is turned off right after the one frame that needs it and can't
    // affect later tests.
    DebugDrawing::enabled(false);
    ASSERT_EQ(launcher.transform().childCount(), 1);
    const auto* line = launcher.transform().GetChild(0).sceneObject().GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 50);
    Frames(1);
    // Turning the overlay off hides the line object but doesn't destroy it, so the pointer taken
    // above is still valid here.
    EXPECT_FALSE(line->sceneObject().activeSelf());
}

}  // namespace
}  // namespace crusher::test
