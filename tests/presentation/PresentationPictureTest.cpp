// The components whose result is a picture, drawn by the GL back end into render textures.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "core/Scene.h"
#include "io/Log.h"
#include "presentation/GaussianBlur.h"
#include "presentation/MonoChromeManager.h"
#include "presentation/SphericalMaskController.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/MeshShape.h"
#include "render/RenderTexture.h"
#include "render/Shader.h"
#include "render/gl/GlRenderBackend.h"
#include "support/GlTestContext.h"

namespace crusher::test {
namespace {

// An orthographic camera looking along +z at the origin, x and y from −2 to 2, into a 64 × 64 target.
class PictureTest : public ::testing::Test {
  protected:
    // Four world units across 64 pixels make 16 pixels per unit, so world 0 falls at pixel 32 and
    // x = 1 at 32 + 16 = 48. The pixel numbers in the blur test rest on this size and on the
    // orthographic size of 2.
    static constexpr int kSize = 64;

    void SetUp() override {
        RegisterGameTypes();
        std::string problem;
        // GTEST_FAIL returns from SetUp; GoogleTest then skips the test body but still runs
        // TearDown. Without a context the test fails with the reason, and no body touches the null
        // backend.
        if (!GlTestContext::Get(&problem)) GTEST_FAIL() << "no GL context: " << problem;
        backend = std::make_shared<gl::GlRenderBackend>();
        RenderBackend::Install(backend);
        Shader::ClearGlobals();
        target = std::make_shared<RenderTexture>(kSize, kSize);
        SceneObject& object = scene.CreateObject("Camera");
        object.transform().position({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->orthographic(true);
        camera->orthographicSize(2.0f);
        camera->backgroundColor(Color::Black());
        camera->targetTexture(target);
    }
    // Shader globals and the installed back end are static state that outlives the fixture, so
    // both are cleared here to keep one test's mask values and renderer out of the next.
    void TearDown() override {
        Shader::ClearGlobals();
        RenderBackend::Install(nullptr);
    }
    SceneObject& Box(const Vector3& position, const Vector3& size, const std::string& shader,
                     const Color& color) {
        SceneObject& object = scene.CreateObject("Box");
        object.transform().position(position);
        object.AddComponent<MeshFilter>().sharedMesh(MeshShape::Box(size).Shared());
        auto material = std::make_shared<Material>(shader);
        material->color(color);
        object.AddComponent<MeshRenderer>().sharedMaterial(std::move(material));
        return object;
    }
    // The tick comes first so that components have done their work for the frame before it is
    // rendered. The read-back comes last, because At and GetPixel look at the target's pixels
    // after Draw returns.
    void Draw() {
        scene.Tick(1.0f / 60.0f);
        backend->Render(scene);
        backend->ReadBack(*target);
    }
    // The camera is orthographic along z, so taking z = 0 gives the same pixel as the box's front
    // face. The cast cuts off the fraction: x = 1.2 lands at 32 + 19.2 = 51.2, hence pixel 51.
    Color At(float x, float y) const {
        const Vector3 screen = camera->WorldToScreenPoint({x, y, 0.0f});
        return target->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // The spread between the strongest and weakest channel: 0 for a pure grey, 0.9 − 0.1 = 0.8 for
    // the red used in these tests.
    static float Saturation(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

    LogCapture log;
    Scene scene{"PictureTest"};
    std::shared_ptr<gl::GlRenderBackend> backend;
    RenderTextureRef target;
    Camera* camera = nullptr;
};

TEST_F(PictureTest, GreyingAnObjectDrainsItsColourAndColouringBringsItBack) {
    SceneObject& crate = Box({0, 0, 0}, {2, 2, 2}, "Unlit/Color", {0.9f, 0.2f, 0.1f, 1.0f});
    auto& manager = scene.CreateObject("Grey").AddComponent<MonoChromeManager>();
    manager.grayColor = Color::White();
    Draw();
    EXPECT_GT(Saturation(At(0, 0)), 0.6f);
    manager.SwitchAllGray();
    Draw();
    // A grey has no spread, so going 0.9 of the way there leaves a tenth of 0.8, which is 0.08 and
    // just under the limit.
    EXPECT_LT(Saturation(At(0, 0)), 0.1f) << "0.9 of the way to grey";
    manager.MakeObjectColoured(crate);
    Draw();
    EXPECT_GT(Saturation(At(0, 0)), 0.6f);
}

TEST_F(PictureTest, OnlyWhatLiesInsideTheSphereKeepsItsColour) {
    scene.CreateObject("Sun").AddComponent<Light>();
    // The visible front faces lie at z = −0.5. The middle of this one is 0.5 from the mask's
    // centre, well within radius 1; the other's is about 2.45 away, far beyond the radius and its
    // 0.1 softness.
    Box({-1.2f, 0, 0}, {1, 1, 1}, "Standard", {0.9f, 0.2f, 0.1f, 1.0f});
    Box({1.2f, 0, 0}, {1, 1, 1}, "Standard", {0.9f, 0.2f, 0.1f, 1.0f});
    SceneObject& sphere = scene.CreateObject("Mask");
    sphere.transform().position({-1.2f, 0.0f, 0.0f});
    auto& mask = sphere.AddComponent<SphericalMaskController>();
    mask.radius = 1.0f;
    mask.softness = 0.1f;
    Draw();
    EXPECT_GT(Saturation(At(-1.2f, 0)), 0.3f) << "inside";
    EXPECT_LT(Saturation(At(1.2f, 0)), 0.05f) << "outside";
}

TEST_F(PictureTest, BlurSpreadsASharpEdgeAndNoRoundsKeepIt) {
    Box({0, 0, 0}, {2, 2, 2}, "Unlit/Color", Color::White());
    auto& blur = scene.CreateObject("Blur").AddComponent<GaussianBlur>();
    // The blur gets its material during a frame, and OnRenderImage is called by hand below, so one
    // tick has to pass first.
    scene.Tick(1.0f / 60.0f);
    ASSERT_TRUE(blur.material);
    // The edge runs along x = 1 (pixel 48): just outside it is black in the sharp picture.
    const int outside = 49;
    for (int rounds : {0, 3}) {
        Draw();
        // Checked before blurring, so that any light found here afterwards can only have come from
        // the blur. The pixel covers x from 1.0625 to 1.125, one pixel clear of the edge.
        ASSERT_LT(target->GetPixel(outside, 32).r, 0.05f);
        RenderTexture blurred(kSize, kSize);
        blur.blurTimes = rounds;
        blur.blurSize = 1.5f;
        blur.OnRenderImage(*target, blurred);
        backend->ReadBack(blurred);
        const float spread = blurred.GetPixel(outside, 32).r;
        if (rounds == 0) {
            EXPECT_LT(spread, 0.05f) << "copied unblurred";
            EXPECT_GT(blurred.GetPixel(32, 32).r, 0.95f);
        } else {
            EXPECT_GT(spread, 0.1f) << "light has spread past the edge";
            EXPECT_GT(blurred.GetPixel(32, 32).r, 0.9f) << "the middle stays bright";
        }
    }
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace crusher::test
