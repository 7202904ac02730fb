/*
 * Checks the shaders from their manifest to the screen. ManifestPasses turns each pass of the
 * manifest into a test case before any test runs, and ShaderPassTest assembles that pass twice: as
 * ES source for the offline compiler and as desktop source for the driver. ShaderFolderTest points
 * Resources at a temporary copy of the shaders, where a test can plant broken or extra files. Its
 * tests write their files first and only then call GlFixture::SetUp, which builds the back end
 * that reads them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "io/Files.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "platform/render/gl/GlFixture.h"
#include "render/MaterialAsset.h"
#include "render/Shader.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlShaderLibrary.h"
#include "render/gl/GlShaderSource.h"
#include "support/GlTestContext.h"

namespace crusher {
namespace {

using gl::AssembleShader;
using gl::ShaderDialect;
using gl::ShaderStage;

// One pass of one shader of the manifest.
struct PassCase {
    std::string shader;
    // Place among the shader's passes; it keeps the case names of one shader's passes apart.
    std::size_t index;
    // Held by value, so a case outlives the manifest it was read from.
    gl::ShaderPassSource pass;
};

// Failures name the shader and its files, not the bytes of the case.
void PrintTo(const PassCase& c, std::ostream* out) {
    *out << c.shader << " pass " << c.index << " (" << c.pass.vertexFile << ", " << c.pass.fragmentFile
         << ")";
}

// Runs while googletest registers the cases, outside any test, so problems in the manifest are
// reported by ShaderManifestTest and not here.
std::vector<PassCase> ManifestPasses() {
    std::vector<PassCase> cases;
    // Naming a member of the returned manifest keeps the whole temporary alive for the loop; a
    // getter call in its place would not, before C++23.
    for (const gl::ShaderSource& shader : gl::ReadShaderManifest().shaders) {
        for (std::size_t i = 0; i < shader.passes.size(); ++i)
            cases.push_back({shader.name, i, shader.passes[i]});
    }
    return cases;
}

// Googletest takes only letters, digits and underscores here, so "Sprites/Default" becomes
// "Sprites_Default_pass0". Names must also be unique: two shaders that differ in punctuation alone
// would clash.
std::string CaseName(const ::testing::TestParamInfo<PassCase>& info) {
    std::string name = info.param.shader + "_pass" + std::to_string(info.param.index);
    for (char& c : name) {
        // The cast matters, as isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// Records the failure without returning, since ASSERT needs a void function; the caller goes on
// with an empty body.
std::string Body(const std::string& file) {
    const auto body = gl::ReadShaderFile(file);
    if (!body) ADD_FAILURE() << "cannot read Shaders/" << file;
    return body.value_or("");
}

// Runs a program and gives its exit status and what it printed.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    // Error output is merged in, so the compiler's messages reach the test's report whichever
    // stream they use.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "cannot run " + command};
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
    const int status = pclose(pipe);
    // A program ended by a signal has no exit status; −1 keeps that from passing for success.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ShaderPassTest : public ::testing::TestWithParam<PassCase> {};

TEST(ShaderManifestTest, ReadsWithoutProblemsAndNamesTheShadersTheContentUses) {
    const gl::ShaderManifest manifest = gl::ReadShaderManifest();
    for (const std::string& problem : manifest.problems) ADD_FAILURE() << problem;
    std::vector<std::string> names;
    for (const gl::ShaderSource& shader : manifest.shaders) names.push_back(shader.name);
    for (const char* name : {"Standard", "Diffuse", "Crushable", "MonoChrome", "Sprites/Default",
                             "Particles/Standard Unlit", "Hidden/BlitCopy", "Hidden/GaussianBlur"}) {
        // Drawing with an unknown shader falls back to another one and goes on, so a missing entry
        // is caught here by name.
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_P(ShaderPassTest, CompilesAsGlslEs300) {
    if (access("/usr/bin/glslangValidator", X_OK) != 0)
        GTEST_SKIP() << "glslangValidator (glslang-tools) missing";
    const PassCase& c = GetParam();
    // The process id keeps test processes running side by side out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("crusher-glsl-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The compiler tells the stage from the ending, .vert or .frag. The 0 is a filler index that
    // CaseName ignores.
    const auto vertex = folder / (CaseName({c, 0}) + ".vert");
    const auto fragment = folder / (CaseName({c, 0}) + ".frag");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(vertex) << AssembleShader(ShaderDialect::Es300, ShaderStage::Vertex,
                                            Body(c.pass.vertexFile), c.pass.defines);
    std::ofstream(fragment) << AssembleShader(ShaderDialect::Es300, ShaderStage::Fragment,
                                              Body(c.pass.fragmentFile), c.pass.defines);
    // -l links the two stages, so their inputs and outputs must match too.
    const auto [status, output] =
        RunCommand("/usr/bin/glslangValidator -l '" + vertex.string() + "' '" + fragment.string() + "'");
    // The messages are already in output, so the folder can go before the check.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << c.pass.vertexFile << " + " << c.pass.fragmentFile << ":\n" << output;
}

TEST_P(ShaderPassTest, CompilesAndLinksOnDesktopGl33) {
    std::string problem;
    // A missing context fails the test, whereas a missing offline compiler only skips its one.
    if (!test::GlTestContext::Get(&problem)) GTEST_FAIL() << "no GL context: " << problem;
    const PassCase& c = GetParam();
    std::string log;
    const auto program = gl::GlProgram::Build(AssembleShader(ShaderDialect::Desktop330, ShaderStage::Vertex,
                                                             Body(c.pass.vertexFile), c.pass.defines),
                                              AssembleShader(ShaderDialect::Desktop330, ShaderStage::Fragment,
                                                             Body(c.pass.fragmentFile), c.pass.defines),
                                              log);
    EXPECT_TRUE(program) << log;
}

INSTANTIATE_TEST_SUITE_P(Manifest, ShaderPassTest, ::testing::ValuesIn(ManifestPasses()), CaseName);

// A resources folder of its own: the real shaders plus whatever a test adds.
class ShaderFolderTest : public test::GlFixture {
  protected:
    // Leaves out the base SetUp on purpose: the back end may be built only once the test has
    // written its files.
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("crusher-shaders-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Textures");
        std::filesystem::create_directories(root / "Materials");
        // Without the recursive option this copies the files directly in Shaders, not those in
        // subfolders.
        std::filesystem::copy(std::filesystem::path(CRUSHER_SOURCE_RESOURCES) / "Shaders", root / "Shaders");
        Resources::SetRoot(root);
    }
    // The order matters: the base checks for GL errors while the back end still exists, then the
    // back end goes, then assets loaded from this folder, and the old root is back before the
    // folder is deleted.
    void TearDown() override {
        test::GlFixture::TearDown();
        backend.reset();
        Resources::UnloadUnusedAssets();
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        std::filesystem::remove_all(root);
    }
    // Binary mode, because the text may be PNG bytes in which a line-end conversion would do
    // damage.
    void Write(const std::filesystem::path& file, const std::string& text) const {
        std::ofstream(root / file, std::ios::binary) << text;
    }
    std::filesystem::path root;
};

TEST_F(ShaderFolderTest, BrokenShaderIsNamedWithTheDriversLogAndDrawsAsTheFallback) {
    Write("Shaders/Broken.frag",
          "layout(location = 0) out vec4 fragColor;\nvoid main() { fragColor = nope; }\n");
    const auto bytes = Files::ReadAllBytes(root / "Shaders/Shaders.json");
    ASSERT_TRUE(bytes);
    std::string manifest(bytes->begin(), bytes->end());
    // Goes in as the first entry with a comma after it, which is valid only because other entries
    // follow.
    manifest.insert(
        manifest.find('{') + 1,
        "\n  \"Custom/Broken\": {\"passes\": [{\"vertex\": \"Lit.vert\", \"fragment\": \"Broken.frag\"}]},");
    Write("Shaders/Shaders.json", manifest);
    // The errors below are read before any frame is drawn, so the shaders must be compiled during
    // this call.
    test::GlFixture::SetUp();

    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
    EXPECT_NE(errors.front().find("Custom/Broken"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("nope"), std::string::npos) << "the driver's log: " << errors.front();
    EXPECT_TRUE(Shader::Find("Custom/Broken")) << "still known, so content naming it loads";

    auto material = std::make_shared<Material>("Custom/Broken");
    material->color(Color::Green());
    AddBox({0, 0, 0}, {1, 1, 1}, material);
    Draw();
    EXPECT_GT(At(0.0f, 0.0f).g, 0.2f);
    EXPECT_EQ(log.errors().size(), 1u) << "no second line when it is drawn";
}

TEST_F(ShaderFolderTest, DamagedPictureIsNamedAndTheMaterialDrawsWithoutIt) {
    // The file starts with the real PNG signature, so the damage comes to light in decoding and
    // not in a check of the file type.
    Write("Textures/Crate.png", "\x89PNG\r\n\x1a\nthis is not the rest of a picture");
    Write("Materials/Crate.json",
          R"({"shader": "Unlit/Texture", "color": [1, 0, 0], "textures": {"_MainTex": "Textures/Crate"}})");
    test::GlFixture::SetUp();
    const MaterialRef material = MaterialAsset::Load("Crate");
    ASSERT_TRUE(material) << "the material itself loads";
    EXPECT_FALSE(material->mainTexture());
    ASSERT_FALSE(log.errors().empty());
    EXPECT_NE(log.errors().front().find("Textures/Crate.png"), std::string::npos) << log.errors().front();
    AddBox({0, 0, 0}, {1, 1, 1}, material);
    Draw();
    EXPECT_GT(At(0.0f, 0.0f).r, 0.9f) << "drawn in its colour, as if untextured";
}

TEST_F(ShaderFolderTest, PictureTexturesTheMaterial) {
    // Both pixels are the same blue, so neither filtering nor the direction across the box can
    // change the result.
    Texture picture(2, 1);
    picture.SetPixel(0, 0, {0, 0, 255, 255});
    picture.SetPixel(1, 0, {0, 0, 255, 255});
    const auto png = picture.EncodeToPNG();
    Write("Textures/Blue.png", std::string(png.begin(), png.end()));
    // Gives the bare name "Blue", where the test above writes "Textures/Crate"; both forms have to
    // find the picture.
    Write("Materials/Blue.json", R"({"shader": "Unlit/Texture", "textures": {"_MainTex": "Blue"}})");
    test::GlFixture::SetUp();
    const MaterialRef material = MaterialAsset::Load("Blue");
    ASSERT_TRUE(material && material->mainTexture());
    AddBox({0, 0, 0}, {1, 1, 1}, material);
    Draw();
    const Color drawn = At(0.0f, 0.0f);
    EXPECT_GT(drawn.b, 0.9f);
    EXPECT_LT(drawn.r, 0.1f);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace crusher
