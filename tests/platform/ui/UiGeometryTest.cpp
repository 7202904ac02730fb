/*
 * Checks the mesh that a canvas is turned into: where quads land, their colours, clipping, texture
 * coordinates and grouping into draw calls. Tests build a small hierarchy, generate its mesh and
 * read the vertices, four to a quad in drawing order, so a quad's index tells which element it
 * belongs to. Positions are carried through the canvas-to-world matrix and compared with the
 * elements' screen rectangles and with pointer hits, which have to agree with what is drawn. The
 * screen size and the resource root are global and are put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "render/Screen.h"
#include "render/Sprite.h"
#include "support/Expect.h"
#include "support/TestScene.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"
#include "ui/UiGeometry.h"

namespace crusher {
namespace {

// Supplies a scaled overlay canvas in a scene of its own, along with helpers that build the mesh
// and look up what lies at a screen point.
struct UiGeometryTest : ::testing::Test {
    void SetUp() override {
        RegisterPlatformTypes();
        // Narrower than the 1080 × 1920 reference, so the canvas scales and letterboxes.
        Screen::SetResolution(720, 1600);
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
        canvas->scaleMode(CanvasScaleMode::ScaleWithScreenSize);
        // Blends both ratios equally in log space: the square root of (720 / 1080) * (1600 / 1920)
        // is about 0.745, so pixels and canvas units differ in every test that uses this canvas.
        canvas->matchWidthOrHeight(0.5f);
    }
    void TearDown() override { Screen::Reset(); }

    // One anchor serves as both minimum and maximum, so size is the element's real size. Without a
    // parent it goes directly on the canvas. The order of calls matters, because siblings are
    // drawn in the order they are made.
    Image& MakeImage(const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                     Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent ? parent : &canvas->transform());
        UIRect& rect = object.AddComponent<UIRect>();
        rect.anchorMin(anchor);
        rect.anchorMax(anchor);
        rect.pivot(pivot);
        rect.sizeDelta(size);
        rect.anchoredPosition(position);
        return object.AddComponent<Image>();
    }
    // Runs a frame of the fixture's scene first, so the mesh is built from a scene that has been
    // updated since the last change.
    UiMesh Build() {
        test::RunFrames(scene, 1);
        UiMesh mesh;
        geometry.Build(*canvas, mesh);
        return mesh;
    }
    // Where a quad lands on the screen, in pixels.
    Rect ScreenBounds(const UiMesh& mesh, std::size_t quad) const {
        // Starting at opposite infinities lets the first corner set both bounds.
        Vector2 lo(INFINITY), hi(-INFINITY);
        for (std::size_t i = 0; i < 4; ++i) {
            // Quad n owns vertices 4n to 4n + 3. On this overlay canvas the world x and y are
            // screen pixels, so z can be dropped.
            const Vector3 world = Vector3(UiGeometry::CanvasToWorld(*canvas) *
                                          Vector4(mesh.vertices()[quad * 4 + i].position, 1.0f));
            lo = glm::min(lo, Vector2(world));
            hi = glm::max(hi, Vector2(world));
        }
        return Rect::MinMax(lo, hi);
    }
    // Null when nothing is under the point. It searches the fixture's scene only.
    Graphic* HitAt(const Vector2& screen) { return scene.GetSystem<UIEventSystem>().Raycast(screen); }

    Scene scene;
    // Owned by the scene it was created in. Two tests point it at the canvas of a local scene
    // instead.
    Canvas* canvas = nullptr;
    // Reused for all meshes of a test, so anything it keeps between builds must not leak into the
    // next result.
    UiGeometry geometry;
};

TEST_F(UiGeometryTest, ElementsAreDrawnWhereThePointerFindsThem) {
    Image& corner = MakeImage("corner", {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    Image& centred = MakeImage("centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Image& panel = MakeImage("panel", {0, 0}, {0, 0}, {40, 60}, {400, 200});
    // The scale also applies to the inner image below, which checks that nested transforms reach
    // both the mesh and the hit test.
    panel.transform().localScale({1.5f, 1.5f, 1});
    Image& inner = MakeImage("inner", {1, 0}, {1, 0}, {-10, 10}, {80, 50}, &panel.transform());
    Image& stretched = MakeImage("stretched", {0, 1}, {0.5f, 1}, {0, -200}, {0, 120});
    // MakeImage left both anchors in the upper-left corner. Moving the maximum to the right edge
    // makes the element stretch, and the new sizeDelta then means the canvas width less 100.
    stretched.rectTransform()->anchorMax({1, 1});
    stretched.rectTransform()->sizeDelta({-100, 120});

    const UiMesh mesh = Build();
    // A parent comes before its children and siblings follow in order of creation, so inner sits
    // between panel and stretched.
    const std::vector<Image*> order = {&corner, &centred, &panel, &inner, &stretched};
    ASSERT_EQ(mesh.quadCount(), order.size()) << "one quad per image, in hierarchy order";
    const float scale = canvas->scaleFactor();
    // At a scale of 1, a mix-up of pixels and canvas units would go unnoticed.
    ASSERT_NE(scale, 1.0f);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]->sceneObject().name());
        const Rect drawn = ScreenBounds(mesh, i);
        test::ExpectNear(drawn.min(), order[i]->rectTransform()->screenRect().min(), 0.01f);
        test::ExpectNear(drawn.max(), order[i]->rectTransform()->screenRect().max(), 0.01f);
        // The drawn rectangle's inner corners hit it; just outside them the pointer finds something else.
        for (const Vector2 inset : {Vector2(1, 1), Vector2(-1, -1)}) {
            const Vector2 inside = (inset.x > 0 ? drawn.min() : drawn.max()) + inset;
            EXPECT_EQ(HitAt(inside), order[i]) << inside.x << ", " << inside.y;
            // Two pixels beyond the corner, diagonally. Another element may lie there, so the
            // check is only that it is not this one.
            const Vector2 outside = (inset.x > 0 ? drawn.min() : drawn.max()) - 2.0f * inset;
            EXPECT_NE(HitAt(outside), order[i]) << outside.x << ", " << outside.y;
        }
    }
    // The corner element keeps its offset from the screen's corner in scaled pixels.
    test::ExpectNear(ScreenBounds(mesh, 0).max(), Vector2(720, 1600) - Vector2(20, 30) * scale, 0.01f);
}

TEST_F(UiGeometryTest, AlphaGroupsMultiplyTheAlphaOfEverythingBelowThem) {
    Image& outer = MakeImage("outer", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    Image& inner = MakeImage("inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, &outer.transform());
    // The label shares an object with the inner image, so the same groups apply to both.
    TextLabel& label = inner.sceneObject().AddComponent<TextLabel>();
    label.text("$5");
    AlphaGroup& group = outer.sceneObject().AddComponent<AlphaGroup>();
    AlphaGroup& nested = inner.sceneObject().AddComponent<AlphaGroup>();
    struct Case {
        const char* name;
        float outer, nested;
        bool ignoreParents;
        // Rounded to the nearest step: 0.5 * 255 = 127.5 gives 128, and 0.5 * 0.5 * 255 = 63.75
        // gives 64.
        int outerAlpha, innerAlpha;  // 0..255; -1: not drawn
    };
    const Case cases[] = {
        {"a half", 0.5f, 1.0f, false, 128, 128},
        {"halves multiply", 0.5f, 0.5f, false, 128, 64},
        {"a group that ignores the ones above", 0.5f, 1.0f, true, 128, 255},
        {"faded out", 0.0f, 1.0f, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both groups live on through all cases, so every setting is written again each time.
        group.alpha(c.outer);
        nested.alpha(c.nested);
        nested.ignoreParentGroups(c.ignoreParents);
        const UiMesh mesh = Build();
        if (c.outerAlpha < 0) {
            // At zero alpha the elements produce no quads at all, rather than invisible ones.
            EXPECT_EQ(mesh.quadCount(), 0u);
            continue;
        }
        ASSERT_EQ(mesh.quadCount(), 4u) << "two images, then the label's two glyphs";
        // Vertices 0 to 3 are the outer image. The other twelve are the inner image and the two
        // glyphs, which share one alpha.
        for (std::size_t v = 0; v < mesh.vertices().size(); ++v)
            EXPECT_EQ(mesh.vertices()[v].color.a, v < 4 ? c.outerAlpha : c.innerAlpha) << "vertex " << v;
    }
}

TEST_F(UiGeometryTest, ALabelsColourChangesTheTextOutsideItsColourTags) {
    SceneObject& object = scene.CreateObject("Label", &canvas->transform());
    object.AddComponent<UIRect>().sizeDelta({400, 100});
    TextLabel& label = object.AddComponent<TextLabel>();
    label.text("a<color=#ff0000>b</color>");
    // The second colour changes hue and opacity on a label that has already been drawn, so text
    // laid out for the first must not keep the old colour.
    for (const Color& color : {Color::White(), Color(0, 1, 0, 0.5f)}) {
        label.color(color);  // as a colour tween does, frame after frame
        const UiMesh mesh = Build();
        ASSERT_EQ(mesh.quadCount(), 2u);
        EXPECT_EQ(mesh.vertices()[0].color, (Color32{static_cast<std::uint8_t>(color.r * 255), 255,
                                                     static_cast<std::uint8_t>(color.b * 255),
                                                     static_cast<std::uint8_t>(std::lround(color.a * 255))}));
        // Vertex 4 starts the second quad, the letter b. Its tag replaces the label's colour
        // entirely: alpha stays 255 even when the label is half transparent.
        EXPECT_EQ(mesh.vertices()[4].color, (Color32{255, 0, 0, 255})) << "the tagged letter keeps its red";
    }
}

TEST_F(UiGeometryTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    // Measured from its centre, the viewport spans -200 to 200 across. The items below are placed
    // against those edges.
    Image& view = MakeImage("view", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    ScrollView& scroll = view.sceneObject().AddComponent<ScrollView>();
    Image& content = MakeImage("content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400}, &view.transform());
    // A fully transparent image adds no quad, so the content does not appear in the count below.
    content.color(Color::Clear());  // drawn by its items only
    scroll.content(content.rectTransform());
    Image& inside =
        MakeImage("inside", {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {100, 100}, &content.transform());
    // Spans 150 to 250, so the viewport's edge at 200 cuts it exactly in half.
    Image& straddling =
        MakeImage("straddling", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100}, &content.transform());
    straddling.sprite(Sprite::Whole(std::make_shared<Texture>(8, 8)));
    // Spans 350 to 450: inside the 1000-wide content but wholly past the viewport, so it should
    // give no quad.
    Image& outside =
        MakeImage("outside", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 0}, {100, 100}, &content.transform());
    Image& button =
        MakeImage("button", {0.5f, 0.5f}, {0.5f, 0.5f}, {450, 0}, {100, 100}, &content.transform());

    const UiMesh mesh = Build();
    ASSERT_EQ(mesh.quadCount(), 3u) << "the viewport, the item inside and the cut one";
    const Rect viewport = view.rectTransform()->screenRect();
    test::ExpectNear(ScreenBounds(mesh, 1).min(), inside.rectTransform()->screenRect().min(), 0.01f);
    const Rect cut = ScreenBounds(mesh, 2);
    const Rect whole = straddling.rectTransform()->screenRect();
    EXPECT_NEAR(cut.x, whole.x, 0.01f);
    EXPECT_NEAR(cut.x + cut.width, viewport.x + viewport.width, 0.01f) << "cut at the viewport's edge";
    EXPECT_NEAR(cut.width, whole.width / 2, 0.01f);
    // Vertices run lower left, upper left, upper right, lower right, so this is the cut quad's
    // upper-right one. Half the width is left, so u ends at 0.5. A u of 1 would squeeze the whole
    // picture into that half.
    EXPECT_NEAR(mesh.vertices()[2 * 4 + 2].uv.x, 0.5f, 1e-4f) << "the picture is cut with it, not squeezed";

    // What is not drawn is not hit either.
    EXPECT_EQ(HitAt(whole.center() - Vector2(whole.width * 0.25f, 0)), &straddling);
    // This point lies at 225 from the centre, within the item's own rectangle but beyond the
    // viewport's edge.
    EXPECT_EQ(HitAt(whole.center() + Vector2(whole.width * 0.25f, 0)), nullptr);
    EXPECT_EQ(HitAt(outside.rectTransform()->screenRect().center()), nullptr);
    EXPECT_EQ(HitAt(button.rectTransform()->screenRect().center()), nullptr);
    EXPECT_EQ(HitAt(inside.rectTransform()->screenRect().center()), &inside);
}

TEST_F(UiGeometryTest, QuadsShareADrawCallUntilAnotherPictureIsNeeded) {
    // Same size but separate textures, so they count as two pictures.
    const auto first = Sprite::Whole(std::make_shared<Texture>(4, 4));
    const auto second = Sprite::Whole(std::make_shared<Texture>(4, 4));
    struct Case {
        const char* name;
        std::vector<SpriteRef> images;  // each image has a label on it
        std::size_t batches;
    };
    // Plain images and glyphs fit into a batch with any one picture, so one picture among them
    // needs no break. With first, second, first, the drawing order has to be kept, so the two uses
    // of first cannot be joined across second and three batches result.
    const Case cases[] = {
        {"plain buttons with titles", {nullptr, nullptr, nullptr, nullptr}, 1},
        {"one picture among plain ones", {nullptr, first, nullptr, first}, 1},
        {"two pictures in turn", {first, second, first}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene for each case, so buttons from earlier cases do not add to the counts.
        Scene own;
        canvas = &own.CreateObject("Canvas").AddComponent<Canvas>();
        for (const SpriteRef& sprite : c.images) {
            SceneObject& button = own.CreateObject("Button", &canvas->transform());
            button.AddComponent<UIRect>().sizeDelta({300, 120});
            button.AddComponent<Image>().sprite(sprite);
            SceneObject& title = own.CreateObject("Title", &button.transform());
            title.AddComponent<UIRect>().sizeDelta({300, 120});
            title.AddComponent<TextLabel>().text("Buy $10");
        }
        UiMesh mesh;
        // Calls the builder directly, since the fixture's Build would run a frame of the fixture's
        // scene and not of this one.
        geometry.Build(*canvas, mesh);
        EXPECT_EQ(mesh.batches().size(), c.batches);
        // "Buy $10" has seven characters, but the space gives no quad: one image and six glyphs
        // make 7.
        EXPECT_EQ(mesh.quadCount(), c.images.size() * 7) << "an image and six glyphs per button";
    }
}

TEST_F(UiGeometryTest, ASlicedImageStretchesOnlyTheMiddleOfItsSprite) {
    // 40 × 40 pixels with 10-pixel borders, at 100 pixels per unit: borders of 10 canvas units.
    const SpriteRef sprite = Sprite::Create(std::make_shared<Texture>(40, 40), {0, 0, 40, 40}, {0.5f, 0.5f},
                                            100.0f, Vector4(10.0f));
    struct Case {
        const char* name;
        Vector2 size;
        std::size_t quads;
        float corner;  // width of the lower-left part
    };
    // At 300 wide all three columns and rows exist, giving 9 quads. At 12 wide the two 10-unit
    // borders do not fit, so each shrinks to 6 and the middle column vanishes: 2 columns by 3 rows
    // make 6.
    const Case cases[] = {
        {"wide button", {300, 100}, 9, 10},
        {"narrower than its borders", {12, 100}, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene own;
        canvas = &own.CreateObject("Canvas").AddComponent<Canvas>();
        SceneObject& object = own.CreateObject("Button", &canvas->transform());
        object.AddComponent<UIRect>().sizeDelta(c.size);
        Image& image = object.AddComponent<Image>();
        image.sprite(sprite);
        image.type(ImageType::Sliced);
        UiMesh mesh;
        geometry.Build(*canvas, mesh);
        ASSERT_EQ(mesh.quadCount(), c.quads);
        ASSERT_EQ(mesh.batches().size(), 1u);
        const auto& v = mesh.vertices();
        // The first quad is the lower-left part. Vertex 3 is its lower-right corner and vertex 1
        // its upper-left one.
        EXPECT_NEAR(v[3].position.x - v[0].position.x, c.corner, 1e-4f) << "the corner keeps its size";
        // The border's height stays 10 in both cases, because only the direction that is too small
        // shrinks.
        EXPECT_NEAR(v[1].position.y - v[0].position.y, 10.0f, 1e-4f);
        // 10 of 40 pixels is 0.25. This holds for the narrow button too, where the corner is
        // squeezed and not cut.
        EXPECT_NEAR(v[3].uv.x, 0.25f, 1e-6f) << "and shows the sprite's corner whole";
        if (c.quads == 9) {
            // Quad 4 of the nine is the centre, and its vertices start at 16. Its width is 300 -
            // 20 = 280, and it shows the sprite from 0.25 to 0.75.
            const std::size_t middle = 4 * 4;
            EXPECT_NEAR(v[middle + 3].position.x - v[middle].position.x, c.size.x - 20, 1e-3f);
            EXPECT_NEAR(v[middle].uv.x, 0.25f, 1e-6f);
            EXPECT_NEAR(v[middle + 2].uv.y, 0.75f, 1e-6f);
        }
    }
}

TEST_F(UiGeometryTest, AnImagesPictureIsNamedInTheSceneFile) {
    // The root is shared by the whole process, so it is set back at the end of the test.
    Resources::SetRoot(std::filesystem::path(CRUSHER_TEST_FIXTURES) / "resources");
    struct Case {
        const char* name;
        const char* sprite;
        int width;            // of the picture; 0: none
        float border;         // left border, in pixels
        const char* logLine;  // the one line, or nullptr
    };
    const Case cases[] = {
        {"a picture", R"("Textures/RedBlue")", 4, 0, nullptr},
        {"a picture with borders", R"({"path": "Textures/RedBlue", "border": [1, 0, 1, 0]})", 4, 1, nullptr},
        {"a missing picture", R"("Textures/Nowhere")", 0, 0, "Textures/Nowhere"},
        {"a damaged picture", R"("Textures/Broken")", 0, 0, "Textures/Broken.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the template is parsed and instantiated, so that a complaint from
        // either step is caught.
        LogCapture log;
        // The case's text goes in as raw JSON, which lets the sprite be either a path string or an
        // object with a path and borders.
        const std::string json = std::string(R"({"name": "Button", "components": [{"type": "UIRect"},
            {"type": "Image", "sprite": )") +
                                 c.sprite + R"(, "cornerRadius": 12}]})";
        const TemplateRef parsed = Template::Parse(Json::parse(json), "Button.json");
        SceneObject& object = scene.Instantiate(*parsed);
        // Instantiate placed the object outside the canvas, and the mesh covers only what hangs
        // below it.
        object.transform().SetParent(&canvas->transform());
        const Image& image = test::Need<Image>(object);
        // Checked in every case, so a picture that fails to load must not keep the other fields
        // from being read.
        EXPECT_EQ(image.cornerRadius(), 12.0f);
        EXPECT_EQ(image.sprite() ? image.sprite()->texture()->width() : 0, c.width);
        EXPECT_EQ(image.sprite() ? image.sprite()->border().x : 0.0f, c.border);
        if (c.logLine) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(c.logLine), std::string::npos) << log.lines()[0].text;
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        const UiMesh mesh = Build();
        ASSERT_EQ(mesh.quadCount(), 1u) << "drawn, as a plain rectangle without its picture";
        // The first shader parameter carries the kind of fill as a float. Without a picture it has
        // to be the plain colour fill, so that no texture is expected.
        EXPECT_EQ(mesh.vertices()[0].params.x, static_cast<float>(c.width ? UiFill::Sprite : UiFill::Color));
        scene.Destroy(object);
        // The frame after Destroy lets the removal take effect, so the next case again finds a
        // single quad.
        test::RunFrames(scene, 1);
    }
    Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
}

}  // namespace
}  // namespace crusher
