/*
 * Checks the rendering and layout helpers without a GL back end, by reading the data they leave
 * behind: mesh vertices, material values, shader globals, rectangle sizes and log lines. A typical
 * test builds an object, sets its fields, runs frames so that the component starts and updates,
 * and then inspects the result. Fields that matter at start-up therefore have to be set before the
 * first frame. The scene reference test stands apart: it needs no scene and exercises only
 * conversion and parsing.
 */
#include <algorithm>

#include "core/LoadError.h"
#include "core/Template.h"
#include "presentation/CSFSolver.h"
#include "presentation/GaussianBlur.h"
#include "presentation/GridMeshUpdate.h"
#include "presentation/PresentationFixture.h"
#include "presentation/SceneReference.h"
#include "presentation/SphericalMaskController.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderTexture.h"
#include "ui/ContentSizeFitter.h"
#include "ui/LinearLayoutGroup.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

class GridMeshTest : public PresentationTest {
  protected:
    // Builds a grid ready for its first frame. The filter has to be linked here because the
    // component writes its mesh through that reference, and the renderer is added so that there is
    // something to receive the material.
    GridMeshUpdate& Grid(int size, float bendX, float bendY) {
        SceneObject& object = Make("Grid");
        auto& filter = object.AddComponent<MeshFilter>();
        object.AddComponent<MeshRenderer>();
        auto& grid = object.AddComponent<GridMeshUpdate>();
        grid.filter = Ref<MeshFilter>(filter);
        grid.gridSize = size;
        grid.bendX = bendX;
        grid.bendY = bendY;
        return grid;
    }
};

TEST_F(GridMeshTest, LineCountsAndTheParaboloid) {
    struct Case {
        int size;
        float bendX, bendY;
        std::size_t vertices;
    };
    // A grid of n cells has n + 1 lines in each of two directions, each cut into n segments with
    // two ends of their own: 4n(n + 1) vertices. For n = 10 that is 4 · 10 · 11 = 440.
    const Case cases[] = {{1, 0.0f, 0.0f, 8}, {10, 1.0f, 0.0f, 440}, {4, 0.5f, 2.0f, 80}};
    for (const Case& c : cases) {
        GridMeshUpdate& grid = Grid(c.size, c.bendX, c.bendY);
        Frames(1);
        const Mesh& mesh = *grid.filter->sharedMesh();
        ASSERT_EQ(mesh.vertices.size(), c.vertices) << "grid " << c.size;
        ASSERT_EQ(mesh.lines.size(), c.vertices);
        EXPECT_TRUE(mesh.triangles.empty());
        // Segments share no vertices, so the index list simply counts up and each consecutive pair
        // is one segment.
        for (std::size_t k = 0; k < mesh.lines.size(); ++k) ASSERT_EQ(mesh.lines[k], k);
        for (const Vector3& v : mesh.vertices) {
            // The constant term centres the surface on z = 0. With bends 0.5 and 2 the middle is
            // at 2.5 / 4 = 0.625, and a corner at 0.625 − 0.25 − 1 = −0.625.
            const float z = (c.bendX + c.bendY) / 4 - 2 * c.bendX * v.x * v.x - 2 * c.bendY * v.y * v.y;
            ASSERT_NEAR(v.z, z, 1e-5f) << "grid " << c.size << " at " << v.x << ", " << v.y;
            ASSERT_GE(v.x, -0.5f - 1e-6f);
            ASSERT_LE(v.y, 0.5f + 1e-6f);
        }
        const MaterialRef material = Need<MeshRenderer>(grid).sharedMaterial();
        ASSERT_TRUE(material);
        EXPECT_EQ(material->shaderName(), "Sprites/Default");
        // Removes the grid before the next case; the extra frame gives the scene time to carry the
        // removal out.
        Destroy(grid.sceneObject());
        Frames(1);
    }
}

TEST_F(GridMeshTest, TheBendFollowsEveryFrameAndABadSizeIsReportedOnce) {
    GridMeshUpdate& grid = Grid(2, 0.0f, 0.0f);
    Frames(1);
    const MeshRef& mesh = grid.filter->sharedMesh();
    EXPECT_TRUE(std::all_of(mesh->vertices.begin(), mesh->vertices.end(),
                            [](const Vector3& v) { return v.z == 0.0f; }));
    grid.bendY = 1.0f;
    Frames(1);
    // The first vertex lies on an edge where y is ±0.5, so y² = 0.25 and the expected height is
    // −0.25. The mesh is fetched again because the frame may have replaced it.
    EXPECT_NEAR(grid.filter->sharedMesh()->vertices[0].z, 0.25f - 2 * 0.25f, 1e-6f);

    grid.gridSize = 0;
    // Three frames with the same bad size must give one error, not three.
    Frames(3);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(PresentationTest, BlurRoundsCopyHeadlessAndNoRoundsCopyUnblurred) {
    for (int rounds : {0, 2}) {
        auto& blur = Make("Camera").AddComponent<GaussianBlur>();
        blur.blurTimes = rounds;
        blur.blurSize = 3.0f;
        Frames(1);
        ASSERT_TRUE(blur.material);
        RenderTexture source(8, 4);
        RenderTexture destination(8, 4);
        source.SetPixel(3, 1, Color::White());
        blur.OnRenderImage(source, destination);
        EXPECT_FLOAT_EQ(blur.material->GetFloat("_BlurSize"), 3.0f);
        // With no GL back end installed the passes only copy, so even two rounds leave the pixels
        // equal. What this proves is that the image reaches the destination through the whole
        // chain of passes; the spreading itself is checked in the picture tests.
        EXPECT_EQ(destination.pixels(), source.pixels()) << rounds << " rounds";
        EXPECT_EQ(destination.ReadPixel(3, 1), (Color32{255, 255, 255, 255}));
    }
}

TEST_F(PresentationTest, BlurWithoutItsShaderSaysSoAndSwitchesOff) {
    auto& blur = Make("Camera").AddComponent<GaussianBlur>();
    // Set before the first frame, since that is when the component looks its shader up.
    blur.shader = "Hidden/NoSuchBlur";
    Frames(1);
    EXPECT_FALSE(blur.enabled());
    EXPECT_TRUE(log.Contains("no shader named \"Hidden/NoSuchBlur\""));
}

TEST_F(PresentationTest, TheSphereMaskIsPublishedEveryFrame) {
    SceneObject& sphere = Make("Mask");
    auto& mask = sphere.AddComponent<SphericalMaskController>();
    sphere.transform().position({1.0f, 2.0f, 3.0f});
    mask.radius = 2.5f;
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalVector("_GLOBALMaskPosition"), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GLOBALMaskRadius"), 2.5f);
    // The test doesn't set the softness, so 0.5 is the component's default.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GLOBALMaskSoftness"), 0.5f);
    // Moving the sphere without touching the component shows that the position is read anew in the
    // next frame, not kept from the start.
    sphere.transform().position({-4.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Shader::GetGlobalVector("_GLOBALMaskPosition"), Vector4(-4.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PresentationTest, TheFitterIsRepairedAFrameAfterEnabling) {
    SceneObject& panel = Make("Panel");
    UIRect& rect = panel.AddComponent<UIRect>();
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    (void)column;
    auto& fitter = panel.AddComponent<ContentSizeFitter>();
    fitter.verticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        Make("Row", &panel.transform()).AddComponent<UIRect>().sizeDelta({100.0f, 50.0f});
    auto& solver = panel.AddComponent<CSFSolver>();
    solver.csf = Ref<ContentSizeFitter>(fitter);
    // Lets the repair from the first enabling finish, so that it can't be mistaken for the one
    // tested below.
    Frames(2);
    // Spoils the height by hand, then enables the solver again. Only a fresh layout can bring back
    // the 3 rows × 50 = 150, and it must come in a later frame, not inside the enabling call.
    rect.sizeDelta({100.0f, 10.0f});
    solver.enabled(false);
    solver.enabled(true);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 10.0f) << "not within the frame it was enabled";
    Frames(2);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 150.0f);
    EXPECT_TRUE(fitter.enabled());
}

TEST(SceneReferenceTest, ConvertsToAndFromTheNameAndReadsFromAFile) {
    // Both lines compile only while the conversions are implicit: copy-initialisation needs a
    // non-explicit constructor, and binding the reference needs a conversion to string.
    const SceneReference reference = std::string("Gallery");
    const std::string& name = reference;
    EXPECT_EQ(name, "Gallery");
    EXPECT_EQ(SceneReference("Main").m_SceneName, "Main");

    LoadContext context("Scenes/Test.json");
    const auto prepared = Codec<SceneReference>::Parse(Json::parse(R"({"m_SceneName": "Main"})"), context);
    SceneReference read;
    // Loading goes in two steps, Parse from JSON and Apply to the object. A scene name points at
    // no scene object, so empty tables are enough for Apply.
    const std::vector<SceneObject*> objects;
    const std::vector<int> slots;
    Codec<SceneReference>::Apply(read, prepared, BuildContext{objects, slots});
    EXPECT_EQ(read, SceneReference("Main"));
    // A number where the name belongs must be refused while parsing, before anything is applied.
    EXPECT_THROW(Codec<SceneReference>::Parse(Json::parse(R"({"m_SceneName": 3})"), context), LoadError);
}

}  // namespace
}  // namespace crusher::test
