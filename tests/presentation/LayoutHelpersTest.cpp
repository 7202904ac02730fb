/*
 * Tests helpers that spread children on circles, fit grid cells to their container, and hold
 * scroll content still while its panel animates. Each test builds a small hierarchy, sets the
 * helper's public fields before the frame or the enabling that uses them, and compares the outcome
 * with values worked out by hand.
 */
#include "presentation/AdjustGridLayoutCellSize.h"
#include "presentation/CircularPositioner.h"
#include "presentation/PresentationFixture.h"
#include "presentation/RepetitiveCircularPositioner.h"
#include "presentation/ScrollContentStabilizer.h"
#include "render/AnimationPlayer.h"
#include "ui/Canvas.h"
#include "ui/GridLayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

using LayoutTest = PresentationTest;

TEST_F(LayoutTest, CircleOfFourKeepsEachHeightAndFacesTheTarget) {
    SceneObject& ring = Make("Ring");
    const float heights[] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Different heights show that y survives for each child, while the common x and z of 5 must be
    // replaced.
    for (float y : heights) Make("Item", &ring.transform()).transform().position({5.0f, y, 5.0f});
    SceneObject& target = Make("Target");
    CircularPositioner& positioner = ring.AddComponent<CircularPositioner>();
    positioner.lookAtTarget = Ref<Transform>(target.transform());
    Frames(1);

    // Child i stands at i × 90° on a radius of 30, which is the component's default as the test
    // sets none. Child 1, for example, is at 90°, so x is 0 and z is 30.
    const Vector3 expected[] = {{30, 1, 0}, {0, 2, 30}, {-30, 3, 0}, {0, 4, -30}};
    for (int i = 0; i < 4; ++i) {
        const Transform& item = ring.transform().GetChild(i);
        ExpectNear(item.position(), expected[i], 1e-3f);
        const Vector3 towards = glm::normalize(target.transform().position() - item.position());
        ExpectNear(item.forward(), towards, 1e-3f);
    }

    // A fifth child re-spreads the circle at the next frame.
    Make("Item", &ring.transform());
    Frames(1);
    EXPECT_EQ(positioner.transforms.size(), 5u);
    // With five children the step shrinks from 90° to 72°, so child 1 moves to about x = 9.27 and
    // z = 28.53 and still keeps its height of 2.
    ExpectNear(ring.transform().GetChild(1).position(),
               {30 * std::cos(2 * kPi / 5), 2.0f, 30 * std::sin(2 * kPi / 5)}, 1e-3f);
}

TEST_F(LayoutTest, CircleWithoutTargetLeavesTheChildrenAlone) {
    SceneObject& ring = Make("Ring");
    Make("Item", &ring.transform()).transform().position({5.0f, 1.0f, 5.0f});
    // lookAtTarget stays unset, and that skips the placement as well as the turning.
    ring.AddComponent<CircularPositioner>();
    Frames(2);
    ExpectNear(ring.transform().GetChild(0).position(), {5.0f, 1.0f, 5.0f});
}

TEST_F(LayoutTest, RingsStartAtTheCentreAndGrowByTheIncreaseCount) {
    SceneObject& centre = Make("Centre");
    // Fewer children than positions: only these move, every position is still computed.
    for (int i = 0; i < 3; ++i) Make("Child", &centre.transform()).transform().position({9.0f, 9.0f, 9.0f});
    auto& rings = centre.AddComponent<RepetitiveCircularPositioner>();
    // Switched off while the fields are set. Enabling it again computes the positions at once, so
    // the checks below need no frame in between.
    rings.enabled(false);
    rings.listCount = 8;
    rings.circleRadius = 2.0f;
    rings.setChildPosition = true;
    rings.enabled(true);

    ASSERT_EQ(rings.newPositions.size(), 8u);
    ExpectNear(rings.newPositions[0], {0, 0, 0});
    // Index 0 is the centre, and indices 1 to 6 form the first ring at radius 2 in steps of 60°.
    // Index 7 therefore opens the second ring at radius 4 and angle 0, which is why listCount is
    // 8.
    for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * 2.0f * kPi / 6.0f;
        ExpectNear(rings.newPositions[1 + k], {2 * std::cos(angle), 0, 2 * std::sin(angle)}, 1e-4f);
    }
    ExpectNear(rings.newPositions[7], {4, 0, 0});
    // Children take positions by index: the third child gets entry 2, at 60° on the first ring,
    // about (1, 0, 1.73).
    ExpectNear(centre.transform().GetChild(2).position(), rings.newPositions[2]);

    rings.randomPosition = true;
    rings.randomValue = 0.5f;
    // Without jitter entry 0 is the origin, so its x and z now are the random offsets themselves
    // and can be checked directly against randomValue.
    rings.CalculatePos();
    EXPECT_LE(std::abs(rings.newPositions[0].x), 0.5f) << "the jitter stays within its half-range";
    EXPECT_LE(std::abs(rings.newPositions[0].z), 0.5f);
    EXPECT_NE(rings.newPositions[0], Vector3(0.0f));
}

class GridCellTest : public PresentationTest {
  protected:
    GridLayoutGroup& Grid(Vector2 size, Vector2 spacing, int count) {
        SceneObject& object = Make("Grid");
        object.AddComponent<UIRect>().sizeDelta(size);
        GridLayoutGroup& grid = object.AddComponent<GridLayoutGroup>();
        grid.constraint(GridConstraint::FixedColumnCount);
        grid.constraintCount(count);
        grid.spacing(spacing);
        // A known starting size, so a side that the helper leaves alone can be recognised by its
        // 40 or 60.
        grid.cellSize({40.0f, 60.0f});
        return grid;
    }
};

TEST_F(GridCellTest, CellsFillTheChosenSide) {
    struct Case {
        const char* name;
        ExpandSetting setting;
        bool aspectTurn;
        float ratio;
        Vector2 cell;
    };
    // Three cells leave two gaps of 20: (500 - 40) / 3 = 153.3333 across and (300 - 40) / 3 =
    // 86.6667 down. With aspectTurn the other side follows from the ratio, as in 86.6667 × 0.5 =
    // 43.3333; without it that side keeps its old value.
    const Case cases[] = {
        {"width, height kept", ExpandSetting::X, false, 1.0f, {153.3333f, 60.0f}},
        {"width, square", ExpandSetting::X, true, 1.0f, {153.3333f, 153.3333f}},
        {"height, half as wide", ExpandSetting::Y, true, 0.5f, {43.3333f, 86.6667f}},
        {"height, width kept", ExpandSetting::Y, false, 1.0f, {40.0f, 86.6667f}},
    };
    for (const Case& c : cases) {
        GridLayoutGroup& grid = Grid({500.0f, 300.0f}, {20.0f, 20.0f}, 3);
        auto& adjust = grid.sceneObject().AddComponent<AdjustGridLayoutCellSize>();
        adjust.expandingSetting = c.setting;
        adjust.aspectTurn = c.aspectTurn;
        adjust.aspectRatio = c.ratio;
        Frames(1);
        ExpectNear(grid.cellSize(), c.cell, 1e-3f);
        EXPECT_EQ(adjust.maxConstraintCount, 3) << c.name;
    }
}

TEST_F(GridCellTest, ACountBelowOneIsReportedAndChangesNothing) {
    // The count divides the available length, so 0 has to be caught before any size is computed.
    // The cell keeps its 40 × 60 and a single error is logged.
    GridLayoutGroup& grid = Grid({500.0f, 300.0f}, {20.0f, 20.0f}, 0);
    grid.sceneObject().AddComponent<AdjustGridLayoutCellSize>();
    Frames(1);
    ExpectNear(grid.cellSize(), {40.0f, 60.0f});
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(LayoutTest, ScrollStaysOffAndContentHeldWhileThePanelAnimates) {
    SceneObject& panel = Make("Panel");
    panel.AddComponent<UIRect>();
    auto& player = panel.AddComponent<AnimationPlayer>();
    player.AddClip(std::make_shared<AnimationClip>(AnimationClip{"Open", 0.5f, false}));
    player.clip(player.GetClip("Open"));
    ScrollView& view = panel.AddComponent<ScrollView>();
    SceneObject& content = Make("Content", &panel.transform());
    UIRect& rect = content.AddComponent<UIRect>();
    rect.anchoredPosition({0.0f, -40.0f});
    view.content(&rect);
    // The component reads the clip length as soon as it is added, so the player with its clip and
    // the view with its content must be set up before this line.
    auto& stabilizer = content.AddComponent<ScrollContentStabilizer>();
    EXPECT_FLOAT_EQ(stabilizer.uiAnimLength, 0.5f);

    content.SetActive(false);
    rect.anchoredPosition({0.0f, 300.0f});  // scrolled away before the panel closed
    // Activation alone turns the view off and puts the content back at -40; no frame passes before
    // the two checks that follow.
    content.SetActive(true);
    EXPECT_FALSE(view.enabled());
    ExpectNear(rect.anchoredPosition(), {0.0f, -40.0f});
    For(0.25f);
    EXPECT_FALSE(view.enabled());
    // 0.25 seconds lies inside the clip's 0.5, while 0.25 + 0.35 = 0.6 lies past it, so scrolling
    // must be back by now.
    For(0.35f);
    EXPECT_TRUE(view.enabled());
    ExpectNear(rect.anchoredPosition(), {0.0f, -40.0f});
}

}  // namespace
}  // namespace crusher::test
