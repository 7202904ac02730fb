#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "render/Screen.h"
#include "render/gl/GlUiPass.h"
#include "support/TestScene.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"
#include "ui/UiGeometry.h"

extern char** environ;

namespace crusher {
namespace {

// A hidden window with a GL 3.3 core context, on a private Xvfb when no display is set.
class GlContext {
  public:
    static GlContext& Get() {
        static GlContext context;
        return context;
    }
    bool ok() const { return context_ != nullptr; }
    const std::string& problem() const { return problem_; }

    ~GlContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

  private:
    GlContext() {
        if (!std::getenv("DISPLAY") && !StartXvfb()) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) problem_ = SDL_GetError();
    }

    bool StartXvfb() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                              "-screen", "0",          "640x480x24", nullptr};
        if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            problem_ = "Xvfb cannot be started";
            return false;
        }
        close(pipeFds[1]);
        std::string number;
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        close(pipeFds[0]);
        if (number.empty()) {
            problem_ = "Xvfb did not start";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    pid_t server_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string problem_;
};

// An RGBA framebuffer of the test's size, bound while it lives.
class Target {
  public:
    Target(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
    }
    // Rows from the bottom.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_ * height_ * 4));
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

  private:
    int width_, height_;
    GLuint framebuffer_ = 0, colour_ = 0;
};

struct Picture {
    int width, height;
    std::vector<std::uint8_t> pixels;
    const std::uint8_t* At(int x, int y) const {
        return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
    }
    // Pixels in the rectangle (screen pixels) that pass `test`.
    template <class Test>
    int Count(const Rect& area, Test&& test) const {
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
        stbi_flip_vertically_on_write(1);
        stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
    }
};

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
        if (!GlContext::Get().ok()) GTEST_SKIP() << "no GL context: " << GlContext::Get().problem();
        RegisterPlatformTypes();
        Screen::SetResolution(kWidth, kHeight);
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override { Screen::Reset(); }

    template <class T>
    T& Add(const std::string& name, const Rect& area) {
        SceneObject& object = scene.CreateObject(name, &canvas->transform());
        UIRect& rect = object.AddComponent<UIRect>();
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.sizeDelta(area.size());
        rect.anchoredPosition(area.min());
        return object.AddComponent<T>();
    }
    Picture Draw() {
        test::RunFrames(scene, 1);
        Target target(kWidth, kHeight);
        pass.DrawScreenCanvases(scene, kWidth, kHeight);
        return {kWidth, kHeight, target.Read()};
    }

    Scene scene;
    Canvas* canvas = nullptr;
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
    const TextLayoutResult& layout = geometry.LayoutOf(label);
    ASSERT_EQ(layout.glyphs.size(), 6u);
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const PlacedGlyph& glyph = layout.glyphs[i];
        const float advance = glyph.font->Advance(glyph.glyph) * glyph.size;
        const Rect cell{turkish.x + glyph.pen.x - label.rectTransform()->rect().x,
                        turkish.y + glyph.pen.y - label.rectTransform()->rect().y - glyph.size * 0.25f,
                        advance, glyph.size * 1.2f};
        EXPECT_GT(picture.Count(cell, Bright), 40) << "glyph " << i;
    }
    const Rect everything{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    EXPECT_EQ(picture.Count(everything, Bright),
              picture.Count(turkish, Bright) + picture.Count(price, Bright))
        << "no white ink outside the labels";
    EXPECT_GT(picture.Count(price, Green), 60) << "the coloured dollar sign";
    EXPECT_GT(picture.Count(price, Bright), 200) << "the bold digits keep the label's white";
    // Rounded corners: the badge's centre is red, its very corner is not.
    EXPECT_TRUE(Red(picture.At(380, 60)));
    EXPECT_FALSE(Red(picture.At(301, 21)));
    EXPECT_TRUE(Red(picture.At(301, 60))) << "the straight edge is filled to the border";
}

}  // namespace
}  // namespace crusher
