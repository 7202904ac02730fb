/*
 * Draws UI canvases with the UI pass into a framebuffer of its own and judges the result by
 * counting pixels of a colour in a rectangle, so small differences in glyph edges do not matter.
 * The fixture's Draw runs one scene frame, binds a Target, lets the pass draw into it and copies
 * the pixels into a Picture. Rows run from the bottom throughout, which lets the rectangles used
 * to place elements serve for counting as well. The last test needs no GL context: it hands the UI
 * shaders to the offline compiler.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "io/Files.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "render/gl/GlShaderSource.h"
#include "render/gl/GlUiPass.h"
#include "support/GlTestContext.h"
#include "support/TempProfile.h"
#include "support/TestScene.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"
#include "ui/UiGeometry.h"

namespace crusher {
namespace {

// An RGBA framebuffer of the test's size, bound while it lives.
class Target {
  public:
    Target(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        // Stays bound after the constructor, and that is how the pass comes to draw here.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Binds the default framebuffer first, so nothing later draws into the deleted one.
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
    }
    // Rows from the bottom.
    std::vector<std::uint8_t> Read() const {
        // Four bytes a pixel make each row a multiple of 4, so GL's default pack alignment adds no
        // padding. The Target must still be bound when this runs.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_ * height_ * 4));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

  private:
    int width_, height_;
    GLuint framebuffer_ = 0, colour_ = 0;
};

// Owns its copy of the pixels, four bytes each with the bottom row first, so it outlives the
// Target it was read from.
struct Picture {
    int width, height;
    std::vector<std::uint8_t> pixels;
    // The caller keeps x and y inside the picture. In one 480 wide, (301, 21) is byte (21 · 480 +
    // 301) · 4 = 41524.
    const std::uint8_t* At(int x, int y) const {
        return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    }
    // Pixels in the rectangle (screen pixels) that pass `test`.
    template <class Test>
    int Count(const Rect& area, Test&& test) const {
        // The area is cut to the picture, and its right and top edges are left out: {20, 120, 440,
        // 100} covers x 20 to 459 and y 120 to 219.
        int count = 0;
        for (int y = std::max(0, static_cast<int>(area.y));
             y < std::min(height, static_cast<int>(area.y + area.height)); ++y)
            for (int x = std::max(0, static_cast<int>(area.x));
                 x < std::min(width, static_cast<int>(area.x + area.width)); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }
    // Written for a person to look at when CRUSHER_TEST_PICTURES names a folder.
    void Save(const std::string& name) const {
        const char* folder = std::getenv("CRUSHER_TEST_PICTURES");
        if (!folder) return;
        const std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
        // PNG files store the top row first and these rows start at the bottom, hence the flip.
        // The setting is global to the library and stays on.
        stbi_flip_vertically_on_write(1);
        stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
    }
};

// A pixel passes at most one of Bright, Green and Red, and half-covered glyph edges on the dark
// background pass none, so the counts stay below the full ink.
bool Bright(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
bool Green(const std::uint8_t* p) {
    return p[1] > 180 && p[0] < 80 && p[2] < 80;
}
bool Red(const std::uint8_t* p) {
    return p[0] > 180 && p[1] < 80 && p[2] < 80;
}

struct GlUiPassTest : ::testing::Test {
    static constexpr int kWidth = 480, kHeight = 240;
    void SetUp() override {
        std::string problem;
        if (!test::GlTestContext::Get(&problem)) GTEST_FAIL() << "no GL context: " << problem;
        RegisterPlatformTypes();
        Screen::SetResolution(kWidth, kHeight);
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        Screen::Reset();
        // Without a context glGetError must not be called, so the check is left out when SetUp
        // found none.
        if (test::GlTestContext::Get()) {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a GL error";
        }
    }

    template <class T>
    T& Add(const std::string& name, const Rect& area) {
        SceneObject& object = scene.CreateObject(name, &canvas->transform());
        UIRect& rect = object.AddComponent<UIRect>();
        // With anchors and pivot all at the lower left corner, position and size are simply the
        // area's own numbers, so a test can count pixels in the same Rect it placed.
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.sizeDelta(area.size());
        rect.anchoredPosition(area.min());
        return object.AddComponent<T>();
    }
    Picture Draw() {
        // The frame runs before the Target is made, so whatever it does to GL state cannot change
        // which framebuffer the pass draws into.
        test::RunFrames(scene, 1);
        Target target(kWidth, kHeight);
        pass.DrawScreenCanvases(scene, kWidth, kHeight);
        return {kWidth, kHeight, target.Read()};
    }

    Scene scene;
    Canvas* canvas = nullptr;
    // Built with the fixture, before SetUp asks for the GL context, so its constructor cannot rely
    // on one.
    gl::GlUiPass pass;
};

TEST_F(GlUiPassTest, ALabelsTextIsDrawnGlyphByGlyphInItsColours) {
    const Rect turkish{20, 120, 440, 100}, price{20, 20, 200, 80};
    TextLabel& label = Add<TextLabel>("Turkish", turkish);
    label.text("İşğüöç");
    label.fontSize(72);
    TextLabel& money = Add<TextLabel>("Money", price);
    money.text("<color=#00ff00>$</color><b>120</b>");
    money.fontSize(56);
    Image& badge = Add<Image>("Badge", {300, 20, 160, 80});
    badge.color(Color::Red());
    badge.cornerRadius(30);

    const Picture picture = Draw();
    picture.Save("GlUiPassTest-label");
    EXPECT_EQ(pass.drawCalls(), 1) << "text and plain shapes share one draw call";

    // Every glyph of the Turkish word has ink where the layout put it.
    UiGeometry geometry;
    // Lays the label out a second time, apart from the pass, to learn where each glyph belongs.
    // The word has six letters but more bytes, so a count of 6 also shows that it is read by
    // character.
    const TextLayoutResult& layout = geometry.LayoutOf(label);
    ASSERT_EQ(layout.glyphs.size(), 6u);
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const PlacedGlyph& glyph = layout.glyphs[i];
        const float advance = glyph.font->Advance(glyph.glyph) * glyph.size;
        // Moves the pen from the label's own coordinates to screen pixels. The cell starts a
        // quarter of the size below the pen, for the tails of ş and ç, and ends 0.95 of it above,
        // for the dot of İ: at size 72 from −18 to 68.4.
        const Rect cell{turkish.x + glyph.pen.x - label.rectTransform()->rect().x,
                        turkish.y + glyph.pen.y - label.rectTransform()->rect().y - glyph.size * 0.25f,
                        advance, glyph.size * 1.2f};
        EXPECT_GT(picture.Count(cell, Bright), 40) << "glyph " << i;
    }
    const Rect everything{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // The two label areas do not overlap, one ending at y 100 and the other starting at 120, so no
    // pixel is counted twice.
    EXPECT_EQ(picture.Count(everything, Bright),
              picture.Count(turkish, Bright) + picture.Count(price, Bright))
        << "no white ink outside the labels";
    EXPECT_GT(picture.Count(price, Green), 60) << "the coloured dollar sign";
    EXPECT_GT(picture.Count(price, Bright), 200) << "the bold digits keep the label's white";
    // Rounded corners: the badge's centre is red, its very corner is not.
    EXPECT_TRUE(Red(picture.At(380, 60)));
    // The corner's circle has its centre at (330, 50) and a radius of 30; (301, 21) is about 41
    // away and so outside. At y 60 the rounding has ended and the edge is straight.
    EXPECT_FALSE(Red(picture.At(301, 21)));
    EXPECT_TRUE(Red(picture.At(301, 60))) << "the straight edge is filled to the border";
}

}  // namespace
}  // namespace crusher

namespace crusher {
namespace {

TEST_F(GlUiPassTest, AnOutlineRingsTheTextInItsColour) {
    const Rect area{20, 40, 440, 160};
    Image& backdrop = Add<Image>("Backdrop", area);
    // The Target is cleared to 0.1, about 26 a channel, which would itself count as dark; this
    // grey covers it throughout the counted area.
    backdrop.color({0.5f, 0.5f, 0.5f, 1});
    TextLabel& label = Add<TextLabel>("Money", area);
    label.text("$1250");
    label.fontSize(96);
    label.outlineColor(Color::Black());
    const auto dark = [](const std::uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
    struct Case {
        const char* name;
        float width;
        bool ringed;
    };
    const Case cases[] = {{"no outline", 0, false}, {"a 4-unit outline", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same label is drawn again with a new width, so the pass must notice the change and
        // not reuse the first shape. The first case also shows that nothing else in the area is
        // dark.
        label.outlineWidth(c.width);
        const Picture picture = Draw();
        EXPECT_EQ(picture.Count(area, dark) > 500, c.ringed) << picture.Count(area, dark);
        EXPECT_GT(picture.Count(area, Bright), 1000) << "the fill stays on top";
        if (c.ringed) picture.Save("GlUiPassTest-outline");
    }
}

TEST_F(GlUiPassTest, WorldCanvasesAreDrawnWhereTheirCameraSeesThem) {
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.transform().position({0, 0, -10});
    SceneObject& labelCanvas = scene.CreateObject("MoneyLabel");
    labelCanvas.AddComponent<Canvas>().renderMode(CanvasRenderMode::WorldSpace);
    // At this scale the 220×80 label measures 2.2 by 0.8 world units.
    labelCanvas.transform().localScale(Vector3(0.01f));
    labelCanvas.transform().position({2, 0, 0});  // right of the centre
    SceneObject& amount = scene.CreateObject("Amount", &labelCanvas.transform());
    amount.AddComponent<UIRect>().sizeDelta({220, 80});
    TextLabel& text = amount.AddComponent<TextLabel>();
    text.text("$5");
    text.fontSize(64);
    text.color(Color::Green());
    canvas->sceneObject().SetActive(false);

    struct Case {
        const char* name;
        int cullingMask;
        bool drawn;
    };
    // The mask has one bit per layer: −1 sets them all, and ~1 clears only bit 0, the layer the
    // label is expected to be on.
    const Case cases[] = {{"seen", -1, true}, {"on a layer the camera leaves out", ~1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.cullingMask(c.cullingMask);
        test::RunFrames(scene, 1);
        Target target(kWidth, kHeight);
        // Projection times view, in that order, takes world points to clip space.
        pass.DrawWorldCanvases(scene, camera, camera.projectionMatrix() * camera.worldToCameraMatrix());
        const Picture picture{kWidth, kHeight, target.Read()};
        const Vector3 at = camera.WorldToScreenPoint({2, 0, 0});
        const Rect around{at.x - 40, at.y - 30, 80, 60};
        const Rect everything{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
        EXPECT_EQ(picture.Count(around, Green) > 30, c.drawn);
        // Holds for the undrawn case too, where both counts have to be 0.
        EXPECT_EQ(picture.Count(everything, Green), picture.Count(around, Green)) << "nothing elsewhere";
        EXPECT_EQ(pass.drawCalls(), c.drawn ? 1 : 0);
        if (c.drawn) picture.Save("GlUiPassTest-world");
    }
}

}  // namespace
}  // namespace crusher

namespace crusher {
namespace {

// Phones and browsers compile the same files: the UI shaders must be valid GLSL ES 3.00, checked by
// the reference compiler.
TEST(UiShaderTest, TheUiShadersAreValidGlslEs300) {
    test::TempProfile folder;
    for (const auto& [file, stage] :
         {std::pair{"UI.vert", gl::ShaderStage::Vertex}, std::pair{"UI.frag", gl::ShaderStage::Fragment}}) {
        SCOPED_TRACE(file);
        const auto body = gl::ReadShaderFile(file);
        ASSERT_TRUE(body);
        const std::string source = gl::AssembleShader(gl::ShaderDialect::Es300, stage, *body, {});
        const std::filesystem::path path = folder.folder() / file;
        ASSERT_TRUE(Files::WriteAllBytes(
            path, std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size())));
        // The quotes let the path contain spaces. The messages go to a log beside the shader,
        // because system() returns a status and no text.
        const std::string command =
            "glslangValidator '" + path.string() + "' > '" + path.string() + ".log' 2>&1";
        const int status = std::system(command.c_str());
        const auto log = Files::ReadAllBytes(path.string() + ".log");
        // If the tool is not installed the shell's status is not 0 either, so this test fails
        // where ShaderPassTest skips.
        EXPECT_EQ(status, 0) << (log ? std::string(log->begin(), log->end())
                                     : "glslangValidator did not run");
    }
}

}  // namespace
}  // namespace crusher
