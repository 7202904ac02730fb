// The UI's CPU side of one frame on the main scene after a minute of autoplay: every canvas turned into
// batched geometry (glyphs, images), as the GL pass does before uploading. Counters give the quads and
// batches (one draw call each). The baseline lays every label out again each frame (no layout cache),
// which is what a changed text costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Autoplay.h"
#include "app/SceneHost.h"
#include "support/MainScene.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/FontLibrary.h"
#include "ui/GlyphAtlas.h"
#include "ui/RichText.h"
#include "ui/UIEventSystem.h"
#include "ui/UiGeometry.h"

namespace crusher {
namespace {

SceneHost& PlayedScene() {
    static SceneHost* host = [] {
        const auto profile = std::filesystem::temp_directory_path() / "crusher-bench-ui";
        static const std::unique_ptr<SceneHost> mainScene = bench::StartMainScene(profile);
        SceneHost& played = *mainScene;
        Autoplay player;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            player.Step(played.scene());
            played.Tick(1.0f / 60.0f);
        }
        return &played;
    }();
    return *host;
}

void BuildAll(Scene& scene, UiGeometry& geometry, UiMesh& mesh, std::size_t& quads, std::size_t& batches) {
    quads = batches = 0;
    for (const Ref<Canvas>& ref : scene.GetSystem<UIEventSystem>().canvases()) {
        const Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        mesh.Clear();
        geometry.Build(*canvas, mesh);
        quads += mesh.quadCount();
        batches += mesh.batches().size();
    }
    geometry.EndFrame();
}

void BM_UiFrame(benchmark::State& state) {
    Scene& scene = PlayedScene().scene();
    UiGeometry geometry;
    UiMesh mesh;
    std::size_t quads = 0, batches = 0;
    BuildAll(scene, geometry, mesh, quads, batches);
    for (auto _ : state) {
        BuildAll(scene, geometry, mesh, quads, batches);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["drawCalls"] = static_cast<double>(batches);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFrameRelayoutEveryLabel(benchmark::State& state) {
    Scene& scene = PlayedScene().scene();
    UiMesh mesh;
    std::size_t quads = 0, batches = 0;
    for (auto _ : state) {
        UiGeometry geometry;
        BuildAll(scene, geometry, mesh, quads, batches);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_UiFrameRelayoutEveryLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crusher

namespace crusher {
namespace {

// What the first frame pays for text: fontconfig finding the faces, the fonts read, and the glyphs of a
// HUD rasterised into a fresh atlas (the exact distance field of stb_truetype took 67 ms here).
void BM_FirstFrameText(benchmark::State& state) {
    const char* texts[] = {"$1234567890", "$12/s", "Income", "Speed", "Merge", "Crusher", "MAX", "Lv 3"};
    std::size_t glyphs = 0;
    for (auto _ : state) {
        FontLibrary fonts;
        GlyphAtlas atlas;
        for (const bool bold : {false, true}) {
            const Font& font = *fonts.Get(FontLibrary::kDefaultFamily, bold).font;
            for (const char* text : texts) {
                const std::string_view view(text);
                for (std::size_t i = 0; i < view.size();)
                    atlas.Get(font, font.GlyphOrReplacement(RichText::NextCodePoint(view, i)));
            }
        }
        glyphs = atlas.glyphCount();
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_FirstFrameText)->Unit(benchmark::kMillisecond);

// The part of it that finding and reading the two faces costs.
void BM_FirstFrameFontsOnly(benchmark::State& state) {
    for (auto _ : state) {
        FontLibrary fonts;
        for (const bool bold : {false, true})
            benchmark::DoNotOptimize(fonts.Get(FontLibrary::kDefaultFamily, bold).font);
    }
}
BENCHMARK(BM_FirstFrameFontsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crusher
