/*
 * Checks the geometry of the built-in mesh shapes and the way scene files describe meshes and
 * materials. Shapes are built directly and examined triangle by triangle, while descriptions go
 * through the template parser and are read back from the components of instantiated objects. A
 * description with an error must make the parser throw a message that gives the file and the path
 * to the faulty value.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <stdexcept>
#include <string>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"

namespace crusher {
namespace {

using test::Need;

TEST(MeshShapeTest, ShapesAreClosedOutwardFacingAndSized) {
    struct Case {
        const char* what;
        MeshShape shape;
        // Half the size along each axis, as a Bounds stores it: a box of 2 × 4 × 6 has extents 1,
        // 2 and 3.
        Vector3 extents;
    };
    // The capsule's height of 3 includes its round ends, so its y extent is 1.5 and not 1.5 plus
    // the radius. The plane is flat in y, with its 10 along x and its 4 along z.
    const Case cases[] = {
        {"box", MeshShape::Box({2, 4, 6}), {1, 2, 3}},
        {"sphere", MeshShape::Sphere(0.5f, 16, 8), {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshShape::Cylinder(0.5f, 2.0f, 12), {0.5f, 1.0f, 0.5f}},
        {"capsule", MeshShape::Capsule(0.5f, 3.0f, 12, 8), {0.5f, 1.5f, 0.5f}},
        {"plane", MeshShape::Plane(10, 4, 5), {5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MeshRef mesh = c.shape.Build();
        // Stops here if the mesh is empty, because the loop over triangles would then check
        // nothing and pass.
        ASSERT_FALSE(mesh->triangles.empty());
        EXPECT_EQ(mesh->triangles.size() % 3, 0u);
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
        EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-5f);
        EXPECT_NEAR(mesh->bounds().extents.x, c.extents.x, 1e-4f);
        EXPECT_NEAR(mesh->bounds().extents.y, c.extents.y, 1e-4f);
        EXPECT_NEAR(mesh->bounds().extents.z, c.extents.z, 1e-4f);
        for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) {
            const auto a = mesh->triangles[i], b = mesh->triangles[i + 1], t = mesh->triangles[i + 2];
            // An assertion that ends the test, since the lines below use these indices to read the
            // vertex and normal arrays.
            ASSERT_LT(std::max({a, b, t}), mesh->vertices.size());
            // The cross product of two edges points to the side from which the corners run in
            // winding order. A triangle with no area gives a zero vector, so the strict comparison
            // below rejects it too.
            const Vector3 face =
                glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[t] - mesh->vertices[a]);
            // Wound so the face normal agrees with the surface normal at its corners.
            EXPECT_GT(glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[t]), 0.0f)
                << "triangle " << i / 3;
        }
        for (const Vector3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
}

TEST(MeshShapeTest, SceneFilesDescribeMeshesAndMaterials) {
    RegisterPlatformTypes();
    const Json file = Json::parse(R"({
        "components": [
            {"type": "MeshFilter", "mesh": {"shape": "cylinder", "radius": 0.25, "height": 3, "segments": 8}},
            {"type": "MeshRenderer", "materials": [
                {"shader": "Standard", "color": [1, 0, 0], "floats": {"_Y": 0.5}, "colors": {"_BlendColor": "#808080"}}]}
        ]})");
    // Parsed once and instantiated twice, so that the two objects can be compared for sharing the
    // mesh and the material.
    const TemplateRef source = Template::Parse(file, "Templates/Test.json");
    Scene scene;
    SceneObject& a = scene.Instantiate(*source);
    SceneObject& b = scene.Instantiate(*source);
    const MeshRef mesh = Need<MeshFilter>(a).sharedMesh();
    ASSERT_TRUE(mesh);
    // Height 3 and radius 0.25 from the file become half sizes: 1.5 along y and 0.25 along x.
    EXPECT_NEAR(mesh->bounds().extents.y, 1.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().extents.x, 0.25f, 1e-5f);
    // Compares pointers: both instances must hold the same mesh object, not equal copies.
    EXPECT_EQ(Need<MeshFilter>(b).sharedMesh(), mesh);

    auto& renderer = Need<MeshRenderer>(a);
    ASSERT_EQ(renderer.sharedMaterials().size(), 1u);
    const MaterialRef shared = renderer.sharedMaterial();
    ASSERT_TRUE(shared);
    const Material& material = *shared;
    EXPECT_EQ(material.shaderName(), "Standard");
    EXPECT_EQ(material.color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(material.GetFloat("_Y"), 0.5f);
    // "#808080" has 0x80 = 128 in each channel, which is scaled to 128 / 255, about 0.502, and not
    // exactly one half.
    EXPECT_NEAR(material.GetColor("_BlendColor").g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(Need<MeshRenderer>(b).sharedMaterial(), renderer.sharedMaterial())
        << "instances of one template share its material";
}

TEST(MeshShapeTest, BadMeshesAndMaterialsNameTheFileAndThePlace) {
    RegisterPlatformTypes();
    struct Case {
        const char* component;
        const char* message;
    };
    // Covers unknown shapes, shaders and keys, settings that belong to another shape, numbers out
    // of range, values of the wrong type and a named material that cannot be loaded.
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": {"shape": "cone"}})",
         "Templates/Bad.json: /components/0/mesh/shape: \"cone\" is not one of box, sphere"},
        {R"({"type": "MeshFilter", "mesh": {"shape": "box", "radius": 1}})",
         "/components/0/mesh/radius: a box mesh has no setting \"radius\""},
        {R"({"type": "MeshFilter", "mesh": {"shape": "sphere", "segments": 2}})",
         "/components/0/mesh/segments: expected a whole number from 3 to 512"},
        {R"({"type": "MeshFilter", "mesh": {"shape": "box", "size": [1, 0, 1]}})",
         "/components/0/mesh/size: a box's edges must be greater than 0"},
        {R"({"type": "MeshFilter", "mesh": [1, 1, 1]})", "/components/0/mesh: expected a mesh {\"shape\""},
        {R"({"type": "MeshRenderer", "materials": [{"shader": "Standrad"}]})",
         "/components/0/materials/0/shader: there is no shader \"Standrad\""},
        {R"({"type": "MeshRenderer", "materials": [{"colour": [1, 0, 0]}]})",
         "/components/0/materials/0/colour: a material has name, shader"},
        {R"({"type": "MeshRenderer", "materials": [{"floats": {"_Y": "high"}}]})",
         "/components/0/materials/0/floats/_Y: expected a number"},
        {R"({"type": "MeshRenderer", "materials": ["Materials/Nowhere"]})",
         "/components/0/materials/0: the material \"Materials/Nowhere\" is missing or damaged"},
    };
    for (const Case& c : cases) {
        // The tested component is the only one in its template, which is why the expected paths
        // start with /components/0.
        const Json file = Json::parse(std::string(R"({"components": [)") + c.component + "]}");
        try {
            Template::Parse(file, "Templates/Bad.json");
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const LoadError& error) {
            // Looks for a part of the message, so a case may leave out the file name in front or
            // the end of a long list of allowed names.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace crusher
