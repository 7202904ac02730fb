/*
 * Checks how rectangles are laid out from anchors, pivot, position and size, and how canvases
 * scale and map them to the screen. Tests build small hierarchies in the fixture's scene, usually
 * under a 400 × 200 panel, change one input and compare the resulting transforms, rectangles or
 * screen positions with values worked out by hand. The values are read without running a frame, so
 * a layout change has to take effect at once or, for the overlay canvas, on Refresh. The screen
 * size is global state, which is why the fixture resets it after every test.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <stdexcept>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "render/Sprite.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher {
namespace {

using test::ExpectNear;

// The members are in the order the brace lists below rely on. Anchors are fractions of the
// parent's rectangle. sizeDelta is added to the span between the anchors, so it is the plain size
// only where both anchors coincide.
struct RectLayout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// GoogleTest builds a new fixture for every test, so the scene starts empty each time. Screen
// outlives it and has to be reset by hand.
struct UIRectTest : ::testing::Test {
    void TearDown() override { Screen::Reset(); }

    // Without a parent the object becomes a root of the scene. The scene owns what is made here,
    // so the returned reference is good only as long as the object stays in it.
    UIRect& MakeRect(const RectLayout& layout, UIRect* parent = nullptr) {
        SceneObject& object = scene.CreateObject("Rect", parent ? &parent->transform() : nullptr);
        UIRect& rect = object.AddComponent<UIRect>();
        rect.anchorMin(layout.anchorMin);
        rect.anchorMax(layout.anchorMax);
        rect.pivot(layout.pivot);
        rect.sizeDelta(layout.sizeDelta);
        rect.anchoredPosition(layout.anchoredPosition);
        return rect;
    }
    // A 400 × 200 panel centred on the origin.
    UIRect& Panel() { return MakeRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}}); }

    Scene scene;
};

TEST_F(UIRectTest, AnchorsPivotAndSizeGiveTheRectangleAndItsPlace) {
    struct Case {
        const char* what;
        RectLayout layout;
        // Relative to the pivot: the minimum corner is -pivot * size, so a centred 100 × 50
        // rectangle starts at (-50, -25).
        Rect rect;
        Vector2 local;  // position of the pivot in the panel
        // Distances of the lower-left and upper-right corners from the matching anchors.
        Vector2 offsetMin, offsetMax;
    };
    // Top-right case: the anchor lies at (200, 100) from the panel's centre, and adding (-5, -5)
    // gives (195, 95). With pivot (1, 1) the lower-left offset is -5 - 100 = -105 and -5 - 50 =
    // -55. Stretched case: the size is 400 - 20 = 380 by 200 - 40 = 160.
    const Case cases[] = {
        {"centred point anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {"stretched with a 10 × 20 margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {-190, -80, 380, 160},
         {0, 0},
         {10, 20},
         {-10, -20}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}},
         {-100, -50, 100, 50},
         {195, 95},
         {-105, -55},
         {-5, -5}},
        {"stretched along the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}},
         {-200, -30, 400, 30},
         {0, 100},
         {0, -30},
         {0, 0}},
        {"lower-left pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}},
         {0, 0, 100, 50},
         {0, 0},
         {0, 0},
         {100, 50}},
    };
    UIRect& panel = Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRect& rect = MakeRect(c.layout, &panel);
        EXPECT_EQ(rect.rect(), c.rect);
        ExpectNear(Vector2(rect.transform().localPosition()), c.local);
        ExpectNear(rect.anchoredPosition(), c.layout.anchoredPosition);
        ExpectNear(rect.offsetMin(), c.offsetMin);
        ExpectNear(rect.offsetMax(), c.offsetMax);
        // Corner 0 is the lower left and corner 2 the upper right. The panel sits unscaled at the
        // origin, so world and panel coordinates agree here.
        ExpectNear(Vector2(rect.GetWorldCorners()[0]), c.local + c.rect.min());
        ExpectNear(Vector2(rect.GetWorldCorners()[2]), c.local + c.rect.max());
    }
}

TEST_F(UIRectTest, SettingOneOffsetMovesOnlyThatEdge) {
    // With this off-centre pivot, moving one edge has to change both sizeDelta and
    // anchoredPosition to hold the other edge still. The offsets start at (5, 30) and (-15, -10).
    UIRect& rect = MakeRect({{0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {-20, -40}}, &Panel());
    const Vector2 top = rect.offsetMax();
    rect.offsetMin({30, 5});
    ExpectNear(rect.offsetMin(), {30, 5});
    ExpectNear(rect.offsetMax(), top);
    rect.offsetMax({-1, -2});
    ExpectNear(rect.offsetMin(), {30, 5});
    ExpectNear(rect.offsetMax(), {-1, -2});
    // The size is the parent's size plus offsetMax - offsetMin: -1 - 30 = -31 across and -2 - 5 =
    // -7 up.
    EXPECT_EQ(rect.rect().size(), Vector2(400 - 31, 200 - 7));
}

TEST_F(UIRectTest, ResizingAParentKeepsEveryAnchoredPosition) {
    UIRect& panel = Panel();
    UIRect& corner = MakeRect({{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}}, &panel);
    UIRect& band = MakeRect({{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}}, &panel);
    // A grandchild of the panel, so the resize has to travel through the band before it reaches
    // the badge.
    UIRect& badge = MakeRect({{1, 0}, {1, 0}, {0.5f, 0.5f}, {-10, 0}, {20, 20}}, &band);
    panel.sizeDelta({800, 400});
    // The panel's upper-right corner is now at (400, 200) from its centre, less 5 each way.
    ExpectNear(Vector2(corner.transform().localPosition()), {395, 195});
    EXPECT_EQ(band.rect().size(), Vector2(800, 30));
    ExpectNear(Vector2(band.transform().localPosition()), {0, 200});
    // The badge rides the band's lower-right corner.
    ExpectNear(Vector2(badge.transform().localPosition()), {390, -30});
    // The badge's local position changed, yet the value relative to its anchor reads as it was
    // set.
    ExpectNear(badge.anchoredPosition(), {-10, 0});
    // Moving the pivot keeps the anchored position too: the rectangle moves around it.
    panel.pivot({0, 0});
    // Measured from a pivot in the lower-left corner, the upper-right anchor lies at (800, 400),
    // so the corner element is at (795, 395).
    ExpectNear(Vector2(corner.transform().localPosition()), {795, 395});
}

TEST_F(UIRectTest, WorldPositionWritesReadBackAsAnchoredPosition) {
    UIRect& panel = Panel();
    // Moved off the origin, so that mixing up world and local coordinates would show.
    panel.transform().position({1000, 500, 0});
    UIRect& rect = MakeRect({{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, &panel);
    rect.transform().position({1000, 500, 0});  // as a world-position tween would
    // The world point is the panel's centre, while the anchor is its corner at (200, 100). The
    // write goes to the transform alone, so anchoredPosition has to be derived from it.
    ExpectNear(rect.anchoredPosition(), {-200, -100});
    // Local points are measured from the rectangle's own pivot, now at (1000, 500).
    ExpectNear(rect.WorldToLocalPoint({1010, 520, 0}), {10, 20});
}

TEST_F(UIRectTest, AnElementIsPlacedWhenItFirstWakes) {
    UIRect& panel = Panel();
    SceneObject& hidden = scene.CreateObject("Hidden", &panel.transform());
    // Has to come before AddComponent, or the rectangle would wake and be placed at once.
    hidden.SetActive(false);
    UIRect& rect = hidden.AddComponent<UIRect>();
    rect.anchorMin({1, 1});
    rect.anchorMax({1, 1});
    rect.anchoredPosition({-5, -5});
    EXPECT_EQ(rect.transform().localPosition(), Vector3(0.0f)) << "not placed while asleep";
    // While asleep, the value that was set is still reported although the transform does not
    // reflect it yet.
    ExpectNear(rect.anchoredPosition(), {-5, -5});
    // Waking applies the stored layout: (200, 100) - (5, 5).
    hidden.SetActive(true);
    ExpectNear(Vector2(rect.transform().localPosition()), {195, 95});
}

TEST_F(UIRectTest, AWorldSpaceCanvasStaysWhereItIsMade) {
    // The template names its components by type string, and those names have to be registered
    // before it is parsed.
    RegisterPlatformTypes();
    const Json label = Json::parse(R"({"components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
        "children": [{"name": "Text", "components": [{"type": "UIRect", "anchoredPosition": [0, 10]}]}]})");
    SceneObject& made =
        scene.Instantiate(*Template::Parse(label, "Templates/Label.json"), {4, 5, 6}, IdentityRotation());
    EXPECT_EQ(made.transform().position(), Vector3(4, 5, 6));
    // The template gives the root no UIRect, so this one comes with the Canvas.
    const UIRect* root = made.GetComponent<UIRect>();
    ASSERT_NE(root, nullptr);
    // The root has no parent rectangle to be anchored in, so its anchored position is simply x and
    // y of where it was made.
    ExpectNear(root->anchoredPosition(), {4, 5});
    const Transform& text = made.transform().GetChild(0);
    ExpectNear(Vector2(text.localPosition()), {0, 10});  // its children are placed as usual
}

TEST_F(UIRectTest, AnImageTakesItsSpritesSize) {
    UIRect& rect = MakeRect({{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {-10, 10}}, &Panel());
    Image& image = rect.sceneObject().AddComponent<Image>();
    image.SetNativeSize();
    EXPECT_EQ(rect.rect().size(), Vector2(390, 10)) << "no sprite, no change";
    auto texture = std::make_shared<const Texture>(64, 32);
    // The sprite covers 48 of the texture's 64 columns, and its own size is what counts. At 50
    // pixels per unit against 100 canvas units, it doubles: 48 becomes 96 and 32 becomes 64.
    image.sprite(Sprite::Create(texture, {0, 0, 48, 32}, {0.5f, 0.5f}, 50.0f));
    image.SetNativeSize();
    EXPECT_EQ(rect.rect().size(), Vector2(96, 64)) << "whatever the anchors stretch";
}

TEST_F(UIRectTest, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    struct Case {
        int width, height;
        float match, factor;
    };
    // The factor is 2 to the blend of log2(width / 1080) and log2(height / 1920). For 2160 × 1920
    // at 0.5 the logs are 1 and 0, giving 2^0.5 = 1.41421 where a linear blend would give 1.5. A
    // match of 3 acts like 1: 2340 / 1920 = 1.21875.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f}, {540, 960, 0.0f, 0.5f},       {1080, 2340, 1.0f, 1.21875f},
        {1080, 2340, 0.0f, 1.0f}, {2160, 1920, 0.5f, 1.41421f}, {1080, 2340, 3.0f, 1.21875f},
    };
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution({1080, 1920});
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        canvas.matchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f)
            << c.width << " × " << c.height << ", match " << c.match;
    }
}

TEST_F(UIRectTest, OverlayCanvasCoversTheScreenInPixels) {
    Screen::SetResolution(540, 960);
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.scaleMode(CanvasScaleMode::ScaleWithScreenSize);
    UIRect* root = canvas.GetComponent<UIRect>();
    ASSERT_NE(root, nullptr);
    // Half the reference resolution gives a factor of 0.5, so the root still measures 1080 × 1920
    // canvas units.
    EXPECT_EQ(root->rect().size(), Vector2(1080, 1920));
    UIRect& button = MakeRect({{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}}, root);
    // 200 × 100 units become 100 × 50 pixels, ending at the screen corner (540, 960). Screen y
    // counts upwards.
    EXPECT_EQ(button.screenRect(), (Rect{440, 910, 100, 50}));
    EXPECT_TRUE(button.ContainsScreenPoint({500, 930}));
    EXPECT_FALSE(button.ContainsScreenPoint({430, 930}));

    // A new screen size refits the canvas, and the button stays in its corner.
    Screen::SetResolution(1080, 2340);
    // Refits the canvas to the new size without a frame. The width matches the reference, so the
    // factor is 1 and the button covers 200 × 100 pixels.
    canvas.Refresh();
    EXPECT_EQ(button.screenRect(), (Rect{880, 2240, 200, 100}));
}

TEST_F(UIRectTest, CameraCanvasMapsScreenPointsThroughItsCamera) {
    Screen::SetResolution(1080, 1920);
    SceneObject& view = scene.CreateObject("View");
    // A shifted and tilted camera, so that only a real projection through it gives the right
    // answers.
    view.transform().SetPositionAndRotation({0, 5, -10}, EulerToQuaternion({20, 0, 0}));
    Camera& camera = view.AddComponent<Camera>();
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.renderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas.worldCamera(&camera);
    canvas.planeDistance(10.0f);
    UIRect& root = *canvas.GetComponent<UIRect>();
    struct Case {
        Vector2 screen, local;
    };
    // At the reference resolution one unit is one pixel, so local is screen - (540, 960): (810,
    // 480) gives (270, -480).
    const Case cases[] = {
        {{540, 960}, {0, 0}}, {{0, 0}, {-540, -960}}, {{1080, 1920}, {540, 960}}, {{810, 480}, {270, -480}}};
    for (const Case& c : cases) {
        const auto local = root.ScreenPointToLocalPoint(c.screen);
        // The result is optional, so it has to be checked before it is dereferenced.
        ASSERT_TRUE(local.has_value());
        ExpectNear(*local, c.local, 0.05f);
    }
    // The way back: a box at the last case's local point has to be centred on that case's screen
    // point.
    UIRect& box = MakeRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {270, -480}, {100, 100}}, &root);
    const Rect screen = box.screenRect();
    ExpectNear(screen.center(), {810, 480}, 0.05f);
}

}  // namespace
}  // namespace crusher
