/*
 * Builds a panel with child rectangles, lets a layout group or a size fitter arrange it, and
 * compares the resulting places and sizes with values worked out by hand. MakePanel sets up the
 * panel and its children, the test then configures the group, and layout runs with the next scene
 * tick or at once through ForceRebuildLayoutImmediate. Positions are read through TopLeft, which
 * turns world corners into distances from the panel's top-left corner. Settings have to be made
 * before the layout step whose result is checked.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <vector>

#include "core/Scene.h"
#include "support/TestScene.h"
#include "ui/ContentSizeFitter.h"
#include "ui/GridLayoutGroup.h"
#include "ui/LinearLayoutGroup.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

using test::ExpectNear;

// The scene owns the objects; panel and children are plain pointers into it. MakePanel has to come
// first, because AddChild and TopLeft use the panel pointer, which is null until then.
struct LayoutGroupTest : ::testing::Test {
    // A 500 × 300 panel centred on the origin, with `count` 100 × 40 children.
    template <class Group>
    Group& MakePanel(int count) {
        SceneObject& object = scene.CreateObject("Panel");
        panel = &object.AddComponent<UIRect>();
        panel->sizeDelta({500, 300});
        // The children exist before the group is added, so the group meets a filled panel. Later
        // additions are tested separately.
        for (int i = 0; i < count; ++i) AddChild();
        return object.AddComponent<Group>();
    }
    UIRect& AddChild(const Vector2& size = {100, 40}) {
        UIRect& child = scene.CreateObject("Child", &panel->transform()).AddComponent<UIRect>();
        child.sizeDelta(size);
        // Kept in order of creation, so children[4] is the fifth child laid out.
        children.push_back(&child);
        return child;
    }
    // Top-left corner of a child, measured from the panel's top-left corner (y downwards).
    Vector2 TopLeft(const UIRect& child) const {
        // The panel's own rect can be set against world corners because the panel is centred on
        // the origin: it spans -250 to 250 and -150 to 150. A corner at (-240, 130) gives 10 from
        // the left and 150 - 130 = 20 from the top.
        const Vector3 corner = child.GetWorldCorners()[1];
        const Rect area = panel->rect();
        return {corner.x - area.x, area.y + area.height - corner.y};
    }

    Scene scene;
    UIRect* panel = nullptr;
    std::vector<UIRect*> children;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto& group = MakePanel<VerticalLayoutGroup>(3);
    // Left, right, top and bottom, as the expected numbers show: the children start 10 in and 20
    // down, and the preferred width is 100 + 10 + 10.
    group.padding({10, 10, 20, 0});
    group.spacing(5);
    scene.Tick(0.01f);
    ExpectNear(TopLeft(*children[0]), {10, 20});
    // 20 of padding, 40 for the first child and 5 of spacing make 65; another 45 lead to 110.
    ExpectNear(TopLeft(*children[1]), {10, 65});
    ExpectNear(TopLeft(*children[2]), {10, 110});
    EXPECT_EQ(children[2]->rect().size(), Vector2(100, 40)) << "children keep their size by default";
    ExpectNear(group.preferredSize(), {120, 20 + 3 * 40 + 2 * 5});

    // Centred, and sharing the width when the group controls it.
    group.childAlignment(ChildAlignment::MiddleCenter);
    group.childControlWidth(true);
    group.childForceExpandWidth(true);
    // Lays the panel out at once, so the new settings can be checked without another frame.
    UIEventSystem::ForceRebuildLayoutImmediate(*panel);
    // 500 less 10 of padding on either side leaves 480. The height is not controlled and stays 40.
    EXPECT_EQ(children[0]->rect().size(), Vector2(480, 40));
    // 300 less the top padding leaves 280, and the stack takes 3 * 40 + 2 * 5 = 130. Half of the
    // remaining 150 goes above it, so the first child starts at 20 + 75 = 95.
    const float top = 20 + (280 - 130) * 0.5f;
    ExpectNear(TopLeft(*children[0]), {10, top});
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesItsWidthAmongChildren) {
    auto& group = MakePanel<HorizontalLayoutGroup>(4);
    group.spacing(20);
    group.childControlWidth(true);
    group.childForceExpandWidth(true);
    group.childAlignment(ChildAlignment::LowerLeft);
    scene.Tick(0.01f);
    for (int i = 0; i < 4; ++i) {
        // Three gaps of 20 leave 440 of the 500, which is 110 for each of four children. They
        // start 130 apart, and lower alignment puts them at 300 - 40 = 260.
        EXPECT_EQ(children[static_cast<std::size_t>(i)]->rect().size(), Vector2(110, 40));
        ExpectNear(TopLeft(*children[static_cast<std::size_t>(i)]), {130.0f * static_cast<float>(i), 260});
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCorner) {
    struct Case {
        GridConstraint constraint;
        int count;
        GridStartAxis axis;
        GridStartCorner corner;
        Vector2 fifth;  // where the fifth child goes
    };
    // Cells are 110 apart across and 60 down. With 3 columns the fifth child is second in the
    // second row: (110, 60). With 2 columns it opens the third row, and with 2 rows filled
    // downwards it opens the third column. Flexible fits 4 in a row, as 430 is within 500 and 540
    // is not. From the lower right, the second row is the upper one, so y is 0.
    const Case cases[] = {
        {GridConstraint::FixedColumnCount,
         3,
         GridStartAxis::Horizontal,
         GridStartCorner::UpperLeft,
         {110, 60}},
        {GridConstraint::FixedColumnCount,
         2,
         GridStartAxis::Horizontal,
         GridStartCorner::UpperLeft,
         {0, 120}},
        {GridConstraint::FixedRowCount, 2, GridStartAxis::Vertical, GridStartCorner::UpperLeft, {220, 0}},
        {GridConstraint::Flexible,
         0,
         GridStartAxis::Horizontal,
         GridStartCorner::UpperLeft,
         {0, 60}},  // 4 fit
        {GridConstraint::FixedColumnCount,
         3,
         GridStartAxis::Horizontal,
         GridStartCorner::LowerRight,
         {110, 0}},
    };
    auto& grid = MakePanel<GridLayoutGroup>(6);
    grid.cellSize({100, 50});
    grid.spacing({10, 10});
    // One grid is reused for all cases. Each case sets all four properties, so nothing is left
    // over from the case before.
    for (const Case& c : cases) {
        grid.constraint(c.constraint);
        grid.constraintCount(c.count);
        grid.startAxis(c.axis);
        grid.startCorner(c.corner);
        UIEventSystem::ForceRebuildLayoutImmediate(*panel);
        ExpectNear(TopLeft(*children[4]), c.fifth);
        EXPECT_EQ(children[4]->rect().size(), Vector2(100, 50));
    }
}

TEST_F(LayoutGroupTest, ChildrenComingAndGoingAreLaidOutInTheNextFrame) {
    MakePanel<VerticalLayoutGroup>(2);
    scene.Tick(0.01f);
    // An inactive child gives up its place: the second child moves to the top and the new one
    // follows at 40, right below it.
    children[0]->sceneObject().SetActive(false);
    UIRect& added = AddChild({100, 60});
    scene.Tick(0.01f);
    ExpectNear(TopLeft(*children[1]), {0, 0});
    ExpectNear(TopLeft(added), {0, 40});
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsTheElementToItsGroup) {
    auto& group = MakePanel<VerticalLayoutGroup>(5);
    group.spacing(10);
    group.padding({0, 0, 15, 15});
    auto& fitter = panel->sceneObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit(FitMode::PreferredSize);
    // Called directly, so the fitted height can be checked before a frame has run.
    fitter.SetLayoutVertical();
    // Only the vertical fit is set, so the width stays 500. The height is 15 + 15 of padding, five
    // children of 40 and four gaps of 10: 270.
    EXPECT_EQ(panel->rect().size(), Vector2(500, 30 + 5 * 40 + 4 * 10));
    AddChild();
    scene.Tick(0.01f);
    // One more child adds 40 and a gap of 10, giving 320, and this time the tick alone brings the
    // fitter up to date.
    EXPECT_EQ(panel->rect().height, 30 + 6 * 40 + 5 * 10);
    ExpectNear(TopLeft(*children[5]), {0, 15 + 5 * 50});
}

}  // namespace
}  // namespace crusher
