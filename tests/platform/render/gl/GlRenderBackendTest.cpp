/*
 * Draws small scenes through the GL back end and checks the pixels, counters and log lines that
 * result. Tests put objects into the fixture's scene, call Draw, which renders and then copies the
 * target into memory, and sample it with At, where one world unit is 16 of the 64 pixels. Loops
 * that reuse the scene have to remove their box before the next case. The capture and blit tests
 * drive the back end directly and do their own read-back where they need one. After every test the
 * fixture also fails on any GL error left behind.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/GlFixture.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/ParticleEffect.h"
#include "render/Screen.h"

namespace crusher {
namespace {

using test::GlFixture;

using GlRenderBackendTest = GlFixture;

// Makes a new material on each call, so two calls share contents at most, never the object. The
// shader may be a lit one too; only the default is unlit.
MaterialRef Unlit(const Color& color, const char* shader = "Unlit/Color") {
    auto material = std::make_shared<Material>(shader);
    material->color(color);
    return material;
}

TEST_F(GlRenderBackendTest, DrawsTheCameraBackgroundAndAMaterialsColour) {
    camera->backgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    AddBox({0, 0, 0}, {1, 1, 1}, Unlit(Color::Red()));
    Draw();
    // The box covers −0.5 to 0.5, so the centre sample hits it, while (1.5, 1.5), at pixel 56 of
    // 64, sees the background only.
    const Color inside = At(0.0f, 0.0f), outside = At(1.5f, 1.5f);
    EXPECT_NEAR(inside.r, 1.0f, 0.01f);
    EXPECT_NEAR(inside.b, 0.0f, 0.01f);
    EXPECT_NEAR(outside.b, 1.0f, 0.01f);
    EXPECT_NEAR(outside.r, 0.0f, 0.01f);
}

TEST_F(GlRenderBackendTest, HeightMaskHidesWhatLiesBelowY) {
    // A column from y = −1.5 to 1.5; the mask hides everything under y = 0.5.
    for (const char* shader : {"Standard", "Crushable", "Unlit/Color"}) {
        SCOPED_TRACE(shader);
        MeshRenderer& column = AddBox({0, 0, 0}, {1, 3, 1}, Unlit(Color::White(), shader));
        // All four samples lie on the column, so only the mask decides what they show. Those at
        // 0.6 and 0.4 are 1.6 pixels either side of the cut, which pins its height closely.
        column.material()->SetFloat("_Y", 0.5f);
        Draw();
        EXPECT_GT(At(0.0f, 1.0f).g, 0.2f) << "above the mask";
        EXPECT_GT(At(0.0f, 0.6f).g, 0.2f) << "just above the mask";
        EXPECT_LT(At(0.0f, 0.4f).g, 0.01f) << "just below the mask";
        EXPECT_LT(At(0.0f, -1.0f).g, 0.01f) << "well below the mask";
        // The old box has to be gone before the next shader's box is drawn in the same place, or
        // the samples could show the wrong one.
        scene.Destroy(column.sceneObject());
        scene.Tick(0.0f);
    }
}

TEST_F(GlRenderBackendTest, MaterialWithoutMaskHeightIsNotClipped) {
    // The box reaches from y −1.5 to −0.5, wholly below zero, so a mask height that counted as 0
    // when unset would hide it.
    AddBox({0, -1, 0}, {1, 1, 1}, Unlit(Color::White()));
    Draw();
    EXPECT_GT(At(0.0f, -1.0f).g, 0.9f);
}

TEST_F(GlRenderBackendTest, GreyOutBlendsTowardsTheBlendColoursGrey) {
    struct Case {
        const char* shader;
        float transition;
    };
    // Pure red has luminance 0.299; the blend colour (1, 1, 0.5) tints that grey.
    const Color red = Color::Red();
    const float grey = 0.299f;
    for (const Case c : {Case{"Unlit/Color", 0.0f}, Case{"Unlit/Color", 0.5f}, Case{"Unlit/Color", 1.0f}}) {
        SCOPED_TRACE(c.transition);
        auto material = Unlit(red, c.shader);
        material->SetFloat("_TransitionValue", c.transition);
        material->SetColor("_BlendColor", {1.0f, 1.0f, 0.5f, 1.0f});
        MeshRenderer& box = AddBox({0, 0, 0}, {1, 1, 1}, material);
        Draw();
        const Color drawn = At(0.0f, 0.0f);
        const float t = c.transition;
        // A straight blend from the colour to grey times the blend colour: at t = 0.5 red is 1 +
        // (0.299 − 1) · 0.5 = 0.65, green 0.15 and blue, halved by the blend colour, 0.075.
        EXPECT_NEAR(drawn.r, 1.0f + (grey - 1.0f) * t, 0.02f);
        EXPECT_NEAR(drawn.g, grey * t, 0.02f);
        EXPECT_NEAR(drawn.b, grey * 0.5f * t, 0.02f);
        scene.Destroy(box.sceneObject());
        scene.Tick(0.0f);
    }
}

TEST_F(GlRenderBackendTest, LitGreyOutEndsGreyWhateverTheLight) {
    auto coloured = std::make_shared<Material>("Diffuse");
    coloured->color({0.9f, 0.2f, 0.1f, 1.0f});
    // Copied from the coloured one, so the two boxes differ in the transition value and position
    // alone.
    auto greyed = std::make_shared<Material>(*coloured);
    greyed->SetFloat("_TransitionValue", 1.0f);
    AddBox({-1, 0, 0}, {1, 1, 1}, coloured);
    AddBox({1, 0, 0}, {1, 1, 1}, greyed);
    Draw();
    const Color colour = At(-1.0f, 0.0f), grey = At(1.0f, 0.0f);
    EXPECT_GT(colour.r, colour.g + 0.2f);
    // The light sets how bright the grey is, so it is judged by equal channels. Black would pass
    // that as well, hence the last check for some brightness.
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
    EXPECT_GT(grey.r, 0.05f);
}

TEST_F(GlRenderBackendTest, GlobalSphereMaskGreysWhatLiesOutsideIt) {
    auto material = std::make_shared<Material>("Diffuse");
    material->color({0.9f, 0.2f, 0.1f, 1.0f});
    AddBox({-1.2f, 0, 0}, {1, 1, 1}, material);
    AddBox({1.2f, 0, 0}, {1, 1, 1}, material);
    // The sphere covers x −2.2 to −0.2. The right box starts at 0.7, beyond the edge even with the
    // softness of 0.2 added, so it must be fully grey.
    Shader::SetGlobalVector("_GLOBALMaskPosition", {-1.2f, 0.0f, 0.0f, 0.0f});
    Shader::SetGlobalFloat("_GLOBALMaskRadius", 1.0f);
    Shader::SetGlobalFloat("_GLOBALMaskSoftness", 0.2f);
    Draw();
    // Globals belong to Shader and not to the scene, so they would carry over into later tests;
    // the second Draw below needs them gone as well.
    Shader::ClearGlobals();
    const Color inside = At(-1.2f, 0.0f), outside = At(1.2f, 0.0f);
    EXPECT_GT(inside.r, inside.g + 0.2f);
    EXPECT_NEAR(outside.r, outside.g, 0.02f);
    Draw();
    EXPECT_GT(At(1.2f, 0.0f).r, At(1.2f, 0.0f).g + 0.2f) << "no mask once the globals are gone";
}

TEST_F(GlRenderBackendTest, UnknownShaderDrawsLitFallbackAndSaysSoOnce) {
    AddBox({0, 0, 0}, {1, 1, 1}, Unlit(Color::Green(), "Custom/NoSuchShader"));
    Draw();
    // The second frame meets the unknown name again, so a message written per frame would count 2.
    Draw();
    EXPECT_GT(At(0.0f, 0.0f).g, 0.2f);
    int lines = 0;
    for (const std::string& line : log.errors())
        lines += line.find("Custom/NoSuchShader") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(GlRenderBackendTest, RepeatedMeshAndMaterialDrawAsOneInstancedCall) {
    auto shared = Unlit(Color::White(), "Standard");
    for (int i = 0; i < 40; ++i)
        AddBox({-1.5f + 0.08f * static_cast<float>(i), 0, 0}, {0.05f, 0.05f, 0.05f}, shared);
    // Per-object copies with equal contents still share the call.
    for (int i = 0; i < 10; ++i) {
        MeshRenderer& own = AddBox({0, 1, 0}, {0.05f, 0.05f, 0.05f}, shared);
        // Called for its effect alone: the renderer now has a copy of its own, so grouping has to
        // compare contents and not pointers.
        own.material();
    }
    // A different colour is a different call.
    AddBox({0, -1, 0}, {0.05f, 0.05f, 0.05f}, Unlit(Color::Red(), "Standard"));
    // Out of view: culled.
    AddBox({50, 0, 0}, {1, 1, 1}, shared);
    Draw();
    const RenderStats stats = backend->lastFrameStats();
    // 40 in the row, 10 copies and the red box make 51. The row ends at x −1.5 + 0.08 · 39 = 1.62,
    // still inside the view.
    EXPECT_EQ(stats.visibleRenderers, 51);
    EXPECT_EQ(stats.culledRenderers, 1);
    // Two colour draws, plus at most as many into the shadow map.
    EXPECT_LE(stats.drawCalls, 4);
    EXPECT_GE(stats.drawCalls, 2);
}

TEST_F(GlRenderBackendTest, SharedMeshUploadsOnceAndChangedCopyAgain) {
    auto material = Unlit(Color::White());
    AddBox({-1, 0, 0}, {1, 1, 1}, material);
    AddBox({1, 0, 0}, {1, 1, 1}, material);
    MeshRenderer& own = AddBox({0, 1, 0}, {0.5f, 0.5f, 0.5f}, material);
    // The copy is taken before the first draw, so the shared 0.5 box is never drawn and the count
    // is 2, not 3.
    const MeshRef& copy = own.sceneObject().GetComponent<MeshFilter>()->mesh();
    Draw();
    const auto afterFirst = backend->meshUploads();
    EXPECT_EQ(afterFirst, 2u) << "one shared box, one copy";
    Draw();
    EXPECT_EQ(backend->meshUploads(), afterFirst) << "nothing changed";
    // Editing the vertices in place must cost exactly one more upload, for this copy; the shared
    // box is not sent again.
    for (Vector3& v : copy->vertices) v.y += 0.1f;
    copy->RecalculateBounds();
    Draw();
    EXPECT_EQ(backend->meshUploads(), afterFirst + 1);
}

TEST_F(GlRenderBackendTest, SlantingLightCastsTheShadowOfABoxOnTheFloor) {
    // Looking straight down at a floor with a slab 1.5 above it; the light falls towards +x at 60°
    // below the horizon, so the slab at x −1.4..−0.6 shades the floor at about x −0.5..0.3.
    camera->transform().position({0, 10, 0});
    camera->transform().eulerAngles({90, 0, 0});
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().eulerAngles({60, 90, 0});
    sun.AddComponent<Light>().shadowStrength(1.0f);
    AddBox({0, -1, 0}, {3.8f, 0.1f, 3.8f}, std::make_shared<Material>("Diffuse"));
    AddBox({-1, 0.5f, 0}, {0.8f, 0.2f, 0.8f}, std::make_shared<Material>("Diffuse"));
    Draw();
    // At() takes points on the plane z = 0, which this downward view sees edge-on, so floor
    // samples need x and z. The height −0.95 is the floor's top face: −1 + 0.1 / 2.
    const auto floorAt = [&](float x, float z) {
        const Vector3 screen = camera->WorldToScreenPoint({x, -0.95f, z});
        return target->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    // The slab's middle is 1.45 above the floor's top, and light at 60° shifts its shadow by 1.45
    // / tan 60° ≈ 0.84, from x −1 to about −0.16. The sample at −0.1 is thus in shadow yet not
    // hidden under the slab, which ends at −0.6.
    const Color lit = floorAt(1.2f, 0.0f), shaded = floorAt(-0.1f, 0.0f);
    EXPECT_GT(lit.r, 0.3f);
    EXPECT_LT(shaded.r, lit.r * 0.75f);
}

TEST_F(GlRenderBackendTest, ParticlesDrawAsBillboards) {
    SceneObject& object = scene.CreateObject("Puff");
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    // Without speed the one particle stays at the origin, where its size of 1 covers the centre
    // but ends far short of (1.5, 1.5).
    effect.startSpeed(0.0f);
    effect.startSize(1.0f);
    effect.startLifetime(10.0f);
    effect.startColor(Color::Red());
    effect.Emit(1);
    Draw();
    EXPECT_GT(At(0.0f, 0.0f).r, 0.5f);
    EXPECT_LT(At(1.5f, 1.5f).r, 0.01f);
}

TEST_F(GlRenderBackendTest, LineDrawsAsARibbonOfItsWidthAndColours) {
    SceneObject& object = scene.CreateObject("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{-1.5f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}});
    line.widthMultiplier(0.5f);
    line.startColor(Color::Red());
    line.endColor(Color::Blue());
    Draw();
    const Color start = At(-1.3f, 0.0f), end = At(1.3f, 0.0f);
    EXPECT_GT(start.r, 0.8f);
    EXPECT_LT(start.b, 0.2f);
    EXPECT_GT(end.b, 0.8f);
    EXPECT_LT(At(0.0f, 0.5f).r + At(0.0f, 0.5f).b, 0.01f) << "outside its width";
}

TEST_F(GlRenderBackendTest, ScreenCaptureArrivesInALaterFrame) {
    Screen::SetResolution(32, 48);
    camera->targetTexture(nullptr);
    camera->backgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
    TextureRef captured;
    int calls = 0;
    // The callback writes to locals by reference, so it has to run before the test returns.
    backend->RequestScreenCapture([&](TextureRef picture) {
        captured = std::move(picture);
        ++calls;
    });
    backend->Render(scene);
    EXPECT_EQ(calls, 0) << "never within the frame that asked";
    // Stops as soon as the picture arrives, since how many frames that takes is left open;
    // FinishCaptures follows for one still on its way.
    for (int frame = 0; frame < 3 && calls == 0; ++frame) backend->Render(scene);
    backend->FinishCaptures();
    // Comes before the ASSERTs, because a failing one returns at once and would leave 32×48 set
    // for later tests.
    Screen::Reset();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->width(), 32);
    EXPECT_EQ(captured->height(), 48);
    EXPECT_EQ(captured->GetPixel(5, 40), (Color32{0, 255, 0, 255}));
}

TEST_F(GlRenderBackendTest, BlurPassesSoftenAnEdgeAndCopyKeepsIt) {
    RenderTexture source(16, 4, 0), blurred(16, 4, 0), copied(16, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) source.SetPixel(x, y, x < 8 ? Color::Black() : Color::White());
    Material blur("Hidden/GaussianBlur");
    blur.SetFloat("_BlurSize", 1.0f);
    ASSERT_TRUE(backend->Blit(source, blurred, blur, -1));
    ASSERT_TRUE(backend->Blit(source, copied, Material("Hidden/BlitCopy"), 0));
    // The blits draw on the GPU while GetPixel reads memory, so each result is read back first.
    backend->ReadBack(blurred);
    backend->ReadBack(copied);
    // The edge lies between x 7 and 8, so the blur must move both off pure black and white. Pixel
    // 1 is seven pixels from the white half and has to stay black.
    EXPECT_GT(blurred.GetPixel(7, 1).r, 0.05f);
    EXPECT_LT(blurred.GetPixel(8, 1).r, 0.95f);
    EXPECT_NEAR(blurred.GetPixel(1, 1).r, 0.0f, 0.01f);
    EXPECT_NEAR(copied.GetPixel(7, 1).r, 0.0f, 0.01f);
    EXPECT_NEAR(copied.GetPixel(8, 1).r, 1.0f, 0.01f);
    // Onto itself, through a scratch picture.
    ASSERT_TRUE(backend->Blit(copied, copied, Material("Hidden/BlitCopy"), 0));
    backend->ReadBack(copied);
    EXPECT_NEAR(copied.GetPixel(7, 1).r, 0.0f, 0.01f);
    EXPECT_NEAR(copied.GetPixel(8, 1).r, 1.0f, 0.01f);
}

}  // namespace
}  // namespace crusher
