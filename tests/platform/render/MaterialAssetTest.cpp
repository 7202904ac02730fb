/*
 * Checks that materials stored as files are loaded once and shared by the renderers that name
 * them, and that a damaged file is refused. Each test writes its own small resources folder,
 * points the static Resources root at it and loads from there. The root has to be switched back
 * before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "render/MaterialAsset.h"
#include "render/MeshRenderer.h"

namespace crusher {
namespace {

// A resources folder of its own, with shared materials in it.
struct MaterialAssetTest : ::testing::Test {
    void SetUp() override {
        RegisterPlatformTypes();
        // The test's name is part of the path, so the tests of this fixture do not write into each
        // other's folders.
        root = std::filesystem::temp_directory_path() /
               ("crusher-materials-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Opening an output file does not create folders, so the directory must exist before the
        // first Write.
        std::filesystem::create_directories(root / "Materials");
        Write("Materials/Belt.json",
              R"({"shader": "Diffuse", "color": "#00FF00", "floats": {"_TransitionValue": 0}})");
        Write("Materials/Broken.json", R"({"shader": "Diffuse", "color": [1, 0]})");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(root / path) << text; }

    std::filesystem::path root;
};

TEST_F(MaterialAssetTest, RenderersNamingASharedMaterialShareIt) {
    const Json file = Json::parse(R"({"objects": [
        {"id": "a", "components": [{"type": "MeshRenderer", "materials": ["Materials/Belt"]}]},
        {"id": "b", "components": [{"type": "MeshRenderer", "materials": ["Belt"]}]}]})");
    Scene scene;
    scene.Load(*Template::Parse(file, "Scenes/Test.json"));
    const MeshRenderer* a = scene.Find("a")->GetComponent<MeshRenderer>();
    const MeshRenderer* b = scene.Find("b")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b);
    const MaterialRef shared = a->sharedMaterial();
    ASSERT_TRUE(shared);
    // These compare pointers, not contents: "Materials/Belt", "Belt" and a direct Load must all
    // lead to one object.
    EXPECT_EQ(shared, b->sharedMaterial());
    EXPECT_EQ(shared, MaterialAsset::Load("Belt"));
    EXPECT_EQ(shared->name(), "Belt");
    EXPECT_EQ(shared->shaderName(), "Diffuse");
    EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));
    EXPECT_TRUE(shared->HasFloat("_TransitionValue"));
}

TEST_F(MaterialAssetTest, ADamagedMaterialIsReportedWithItsFileAndRefused) {
    // Has to exist before Load, since it can only collect messages logged during its lifetime.
    LogCapture log;
    // Load reports a damaged file by logging and returning null, while a template that names the
    // same material throws.
    EXPECT_EQ(MaterialAsset::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Materials/Broken.json: /color: expected a colour [r, g, b] or [r, g, b, a]"))
        << (log.errors().empty() ? "" : log.errors().front());
    const Json file = Json::parse(R"({"components": [{"type": "MeshRenderer", "materials": ["Broken"]}]})");
    EXPECT_THROW(Template::Parse(file, "Templates/Uses.json"), LoadError);
}

}  // namespace
}  // namespace crusher
