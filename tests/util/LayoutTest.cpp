/*
 * Checks the rectangle helpers against positions worked out from pivot and size. Each test builds
 * its rectangles in the fixture's scene, calls one or more helpers and reads back local position,
 * offsets, size or anchors. The last test nests an item in a content rectangle inside a scroll
 * view, and its two calls build on each other.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include "core/Scene.h"
#include "ui/ScrollView.h"
#include "ui/UIRect.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

using test::ExpectNear;

// GoogleTest constructs a new fixture for each test, so scenes are not shared between them.
// Rectangles made in one test stay in its scene until the test ends.
struct Layout : ::testing::Test {
    // A 100 × 50 rectangle with the given pivot, at local z 7.
    UIRect& MakeRect(const Vector2& pivot, Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject("rect", parent);
        UIRect& rect = object.AddComponent<UIRect>();
        rect.pivot(pivot);
        rect.sizeDelta({100, 50});
        // A z other than zero shows whether a setter that takes a 2D point overwrites it.
        object.transform().localPosition({0, 0, 7});
        return rect;
    }
    Scene scene;
};

TEST_F(Layout, CornerSettersPutTheNamedCornerOnThePoint) {
    using Setter = void (*)(UIRect&, const Vector2&);
    struct Case {
        const char* name;
        Setter setter;
        Vector2 pivot;
        Vector2 expected;  // local position for newPos (10, 20)
    };
    // The local position is that of the pivot, so the expected value is the point plus the
    // distance from corner to pivot. Left bottom with a centred pivot gives (10 + 0.5 * 100, 20 +
    // 0.5 * 50) = (60, 45). Right bottom with pivot (0.2, 0.8) gives (10 - 0.8 * 100, 20 + 0.8 *
    // 50) = (-70, 60).
    const Case cases[] = {
        {"pivot", Extensions::SetPositionOfPivot, {0.5f, 0.5f}, {10, 20}},
        {"left bottom", Extensions::SetLeftBottomPosition, {0.5f, 0.5f}, {60, 45}},
        {"left bottom, pivot low left", Extensions::SetLeftBottomPosition, {0, 0}, {10, 20}},
        {"left top", Extensions::SetLeftTopPosition, {0.5f, 0.5f}, {60, -5}},
        {"left top, pivot (0.2, 0.8)", Extensions::SetLeftTopPosition, {0.2f, 0.8f}, {30, 10}},
        {"right bottom", Extensions::SetRightBottomPosition, {0.5f, 0.5f}, {-40, 45}},
        {"right bottom, pivot (0.2, 0.8)", Extensions::SetRightBottomPosition, {0.2f, 0.8f}, {-70, 60}},
        {"right top", Extensions::SetRightTopPosition, {0.5f, 0.5f}, {-40, -5}},
        {"right top, pivot high right", Extensions::SetRightTopPosition, {1, 1}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rectangle, so no earlier setter affects it.
        UIRect& rect = MakeRect(c.pivot);
        c.setter(rect, {10, 20});
        const Vector3 local = rect.transform().localPosition();
        ExpectNear({local.x, local.y}, c.expected);
        EXPECT_FLOAT_EQ(local.z, 7) << "z is kept";
    }
    // The worked case: a centred pivot puts the lower-left corner on the origin at (50, 25).
    UIRect& centred = MakeRect({0.5f, 0.5f});
    Extensions::SetLeftBottomPosition(centred, {0, 0});
    EXPECT_EQ(centred.transform().localPosition(), Vector3(50, 25, 7));
}

TEST_F(Layout, SetSizeGrowsAboutThePivot) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector2 newSize;
        Vector2 offsetMinShift, offsetMaxShift;
    };
    // The lower offset moves by -pivot * growth and the upper by (1 - pivot) * growth. For pivot
    // (0.25, 0) the size changes by (-40, -10), so the shifts are (10, 0) and (-30, -10).
    const Case cases[] = {
        {"pivot top left: only the right edge moves", {0, 1}, {120, 50}, {0, 0}, {20, 0}},
        {"centred: both sides move by half", {0.5f, 0.5f}, {120, 70}, {-10, -10}, {10, 10}},
        {"pivot (0.25, 0): shrinking", {0.25f, 0}, {60, 40}, {10, 0}, {-30, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIRect& rect = MakeRect(c.pivot);
        // Read before resizing, because the expectations are shifts and not absolute offsets.
        const Vector2 min = rect.offsetMin(), max = rect.offsetMax();
        Extensions::SetSize(rect, c.newSize);
        ExpectNear(rect.offsetMin() - min, c.offsetMinShift);
        ExpectNear(rect.offsetMax() - max, c.offsetMaxShift);
        ExpectNear(rect.rect().size(), c.newSize);
    }
    UIRect& rect = MakeRect({0, 0});
    // Setting one dimension keeps the other: the height stays 50 here, and the width stays 30
    // below.
    Extensions::SetWidth(rect, 30);
    ExpectNear(rect.rect().size(), {30, 50});
    Extensions::SetHeight(rect, 80);
    ExpectNear(rect.rect().size(), {30, 80});
}

TEST_F(Layout, ScaleAndPivotWithAnchors) {
    UIRect& rect = MakeRect({0.5f, 0.5f});
    rect.transform().localScale({3, 0.5f, 2});
    Extensions::SetDefaultScale(rect);
    EXPECT_EQ(rect.transform().localScale(), Vector3(1));

    // Both anchors land on the pivot's point, so they no longer span a range of the parent.
    Extensions::SetPivotAndAnchors(rect, {0, 1});
    EXPECT_EQ(rect.pivot(), Vector2(0, 1));
    EXPECT_EQ(rect.anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect.anchorMax(), Vector2(0, 1));
}

TEST_F(Layout, SnapToChildScrollsTheItemIntoPlaceOnOneAxis) {
    // A scroll view at (100, 200), its content at (30, 40) inside it, an item 60 × 20 at (25, -70)
    // in the content.
    SceneObject& view = scene.CreateObject("view");
    // This offset appears in none of the expected values, which shows that positions are taken
    // relative to the view.
    view.transform().position({100, 200, 0});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    UIRect& content = MakeRect({0.5f, 0.5f}, &view.transform());
    content.anchoredPosition({30, 40});
    UIRect& item = MakeRect({0.5f, 0.5f}, &content.transform());
    item.sizeDelta({60, 20});
    item.anchoredPosition({25, -70});
    scroll.content(&content);

    // a − b is the content's position less the item's, in the view's space: (−25, 70).
    Extensions::SetSnapToChild(scroll, content, item, true);
    // The item sits at (30 + 25, 40 - 70) = (55, -30) in the view, so the difference is (30 - 55,
    // 40 + 30). On the horizontal axis the item's width of 60 is taken off, and y keeps its 40.
    ExpectNear(content.anchoredPosition(), {-25 - 60, 40});
    Extensions::SetSnapToChild(scroll, content, item, false);
    // The item moves along with its content, so the difference is still (-25, 70) after the first
    // call. This time y becomes 70 less the item's height of 20, and x keeps the earlier result.
    ExpectNear(content.anchoredPosition(), {-85, 70 - 20});
}

}  // namespace
}  // namespace crusher
