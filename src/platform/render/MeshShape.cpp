/*
 * Turns shape descriptions into triangle meshes and reads mesh references from JSON. Parse either
 * returns a loaded asset's mesh or checks the shape's settings and calls Shared, which finds an
 * equal description in a process-wide list or calls Build and stores the result. The builders
 * append vertices with their normals first and triangles after, because AddTriangle reads the
 * normals to choose the winding. A mesh from Shared can have several users, so code that edits
 * vertices needs its own copy.
 */
#include "render/MeshShape.h"

#include "io/Resources.h"
#include "render/MeshAsset.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace crusher {

namespace {

// Appends a triangle wound so that its face normal agrees with the vertex normals; slivers of no area
// (the poles of a sphere) are left out.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    // The cross product's length is twice the area, so this drops areas below about 5e-8 whatever
    // the mesh's scale: legs of 0.0003 give a length of 9e-8, squared 8.1e-15, which is under the
    // limit.
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0.0f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// The corners must go around the edge in order, since the quad is split from a to c. At a pole one
// half collapses and the other is still added.
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

std::uint32_t AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void BuildBox(Mesh& mesh, const Vector3& size) {
    const Vector3 half = size * 0.5f;
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Four corners per face, so each face keeps its own normal and texture square.
        const Vector3 v = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        // v must not be parallel to n or this product is zero, hence z for the top and bottom
        // faces. For n = (1, 0, 0), u is (0, 0, −1); with size (2, 4, 6) the first corner lands at
        // (1, −2, 3) with uv (0, 0).
        const Vector3 u = glm::cross(v, n);
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vector2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& corner : corners) {
            AddVertex(mesh, (n + u * corner.x + v * corner.y) * half, n, (corner + 1.0f) * 0.5f);
        }
        AddQuad(mesh, first, first + 1, first + 2, first + 3);
    }
}

// A surface of revolution about y: `profile(t)` gives (distance from the axis, height, normal in the
// x/y half-plane) for t from 0 (top) to 1 (bottom), sampled at `rows` + 1 heights.
template <class Profile>
void BuildRevolved(Mesh& mesh, int segments, int rows, Profile&& profile) {
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    // One column more than there are segments: the last repeats the first position but has u = 1,
    // so the texture does not run backwards across the final strip. 24 segments and 16 rows give
    // 25 × 17 = 425 vertices.
    const std::uint32_t columns = static_cast<std::uint32_t>(segments) + 1;
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const auto [radius, y, normal] = profile(t);
        for (int column = 0; column <= segments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(segments);
            const float angle = u * 2.0f * kPi;
            const float c = std::cos(angle), s = std::sin(angle);
            AddVertex(mesh, {radius * c, y, radius * s},
                      glm::normalize(Vector3(normal.x * c, normal.y, normal.x * s)), {u, 1.0f - t});
        }
    }
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row) {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(segments); ++column) {
            const std::uint32_t a = first + row * columns + column;
            AddQuad(mesh, a, a + 1, a + columns + 1, a + columns);
        }
    }
}

// The disc has its own vertices even where its rim meets a cylinder's side, so the edge stays
// sharp in shading. `facing` (1 or −1) sets the normal, and AddTriangle turns the winding to
// match.
void BuildDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    const Vector3 normal(0, facing, 0);
    const std::uint32_t center = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
        const float c = std::cos(angle), s = std::sin(angle);
        AddVertex(mesh, {radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        AddTriangle(mesh, center, center + 1 + i, center + 2 + i);
    }
}

struct ProfilePoint {
    float radius, y;
    Vector2 normal;
};

void BuildSphere(Mesh& mesh, float radius, int segments, int rings) {
    BuildRevolved(mesh, segments, rings, [&](float t) {
        // t = 0 is the top pole, 0.5 the equator and 1 the bottom pole. The unit vector n serves
        // as the normal and, scaled by the radius, as the position.
        const float polar = t * kPi;
        const Vector2 n(std::sin(polar), std::cos(polar));
        return ProfilePoint{radius * n.x, radius * n.y, n};
    });
}

void BuildCylinder(Mesh& mesh, float radius, float height, int segments) {
    const float half = height * 0.5f;
    BuildRevolved(mesh, segments, 1, [&](float t) {
        return ProfilePoint{radius, half - t * height, {1.0f, 0.0f}};
    });
    BuildDisc(mesh, radius, half, 1.0f, segments);
    BuildDisc(mesh, radius, -half, -1.0f, segments);
}

void BuildCapsule(Mesh& mesh, float radius, float height, int segments, int rings) {
    // Two hemispheres pulled apart by the straight part; an even ring count puts the seam at the equator.
    const int half = std::max(1, rings / 2);
    // The height includes the caps: radius 0.5 and height 2 leave 0.5 on each side of the middle.
    // A height below twice the radius gives 0, hence a sphere.
    const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    BuildRevolved(mesh, segments, 2 * half + 1, [&](float t) {
        // Recovers the row number from t, rounding because the product may fall just under a whole
        // number. The equator is sampled twice: with 16 rings, rows 8 and 9 both have polar = π /
        // 2 but sit at +straight and −straight, and the band between them is the straight part.
        const int row = static_cast<int>(std::lround(t * static_cast<float>(2 * half + 1)));
        const bool top = row <= half;
        const float polar = (top ? static_cast<float>(row) : static_cast<float>(row - 1)) /
                            static_cast<float>(2 * half) * kPi;
        const Vector2 n(std::sin(polar), std::cos(polar));
        return ProfilePoint{radius * n.x, radius * n.y + (top ? straight : -straight), n};
    });
}

void BuildPlane(Mesh& mesh, float sizeX, float sizeZ, int segments) {
    const std::uint32_t columns = static_cast<std::uint32_t>(segments) + 1;
    for (int j = 0; j <= segments; ++j) {
        for (int i = 0; i <= segments; ++i) {
            const Vector2 t(static_cast<float>(i) / static_cast<float>(segments),
                            static_cast<float>(j) / static_cast<float>(segments));
            AddVertex(mesh, {(t.x - 0.5f) * sizeX, 0.0f, (t.y - 0.5f) * sizeZ}, {0, 1, 0}, t);
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // Indices count from 0, not from the current vertex count, so the mesh must be empty
            // on entry, as it is in Build.
            const std::uint32_t a = j * columns + i;
            AddQuad(mesh, a, a + 1, a + columns + 1, a + columns);
        }
    }
}

// Shared() only appends to this list, and its entries keep their meshes alive until the program
// exits.
std::vector<std::pair<MeshShape, MeshRef>>& SharedMeshes() {
    static std::vector<std::pair<MeshShape, MeshRef>> shared;
    return shared;
}

}  // namespace

MeshShape MeshShape::Box(const Vector3& size) {
    MeshShape shape;
    shape.size = size;
    return shape;
}

MeshShape MeshShape::Sphere(float radius, int segments, int rings) {
    MeshShape shape;
    shape.type = MeshShapeType::Sphere;
    shape.radius = radius;
    shape.segments = segments;
    shape.rings = rings;
    return shape;
}

MeshShape MeshShape::Cylinder(float radius, float height, int segments) {
    MeshShape shape;
    shape.type = MeshShapeType::Cylinder;
    shape.radius = radius;
    shape.height = height;
    shape.segments = segments;
    return shape;
}

MeshShape MeshShape::Capsule(float radius, float height, int segments, int rings) {
    MeshShape shape = Cylinder(radius, height, segments);
    shape.type = MeshShapeType::Capsule;
    shape.rings = rings;
    return shape;
}

MeshShape MeshShape::Plane(float sizeX, float sizeZ, int segments) {
    MeshShape shape;
    shape.type = MeshShapeType::Plane;
    // y is 0 here and in Parse, so that planes with equal sides and segments compare equal in
    // Shared.
    shape.size = {sizeX, 0.0f, sizeZ};
    shape.segments = segments;
    return shape;
}

MeshRef MeshShape::Build() const {
    auto mesh = std::make_shared<Mesh>();
    // Only the counts passed to the builders are clamped. The description keeps its values, so
    // Shared stores segments 1 and 3 as two entries.
    const int around = std::max(3, segments);
    switch (type) {
        case MeshShapeType::Box:
            BuildBox(*mesh, size);
            break;
        case MeshShapeType::Sphere:
            BuildSphere(*mesh, radius, around, std::max(2, rings));
            break;
        case MeshShapeType::Cylinder:
            BuildCylinder(*mesh, radius, height, around);
            break;
        case MeshShapeType::Capsule:
            BuildCapsule(*mesh, radius, height, around, std::max(2, rings));
            break;
        case MeshShapeType::Plane:
            BuildPlane(*mesh, size.x, size.z, std::max(1, segments));
            break;
    }
    mesh->RecalculateBounds();
    return mesh;
}

MeshRef MeshShape::Shared() const {
    auto& shared = SharedMeshes();
    for (const auto& [shape, mesh] : shared) {
        // Compares every field exactly, including those the shape does not use: two spheres that
        // differ only in height are built separately.
        if (shape == *this) return mesh;
    }
    MeshRef mesh = Build();
    shared.emplace_back(*this, mesh);
    return mesh;
}

// ---------------------------------------------------------------- file form

namespace {
float PositiveFloat(const Json& json, LoadContext& context) {
    const float value = ParseFloat(json, context);
    if (value <= 0.0f) context.Fail("expected a number greater than 0");
    return value;
}

int CountAtLeast(const Json& json, LoadContext& context, int minimum) {
    const long long value = ParseInteger(json, context);
    // Checked as long long before narrowing, since 4294967299 would otherwise become 3 and pass.
    // The upper limit also bounds the mesh: a sphere of 512 by 512 has 513 × 513 = 263169
    // vertices.
    if (value < minimum || value > 512) {
        context.Fail("expected a whole number from " + std::to_string(minimum) + " to 512");
    }
    return static_cast<int>(value);
}
}  // namespace

MeshRef Codec<MeshRef>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (json.is_object() && json.contains("asset")) {
        auto scope = context.At("asset");
        // "asset" is looked for first, so an object with both keys ends here instead of being read
        // as a shape.
        if (json.size() != 1) context.Fail("a mesh asset is named alone: {\"asset\": \"Meshes/Name\"}");
        if (!json["asset"].is_string()) context.Fail("expected the path of a mesh asset");
        const std::string path = json["asset"].get<std::string>();
        const Ref<MeshAsset> asset = Resources::LoadOrThrow<MeshAsset>(path);
        if (!asset) context.Fail("there is no mesh asset \"" + path + "\"");
        return asset->mesh;
    }
    if (!json.is_object() || !json.contains("shape")) {
        context.Fail("expected a mesh {\"shape\": \"box\", ...} or {\"asset\": \"Meshes/Name\"}, found " +
                     JsonKindName(json));
    }
    MeshShape shape;
    {
        auto scope = context.At("shape");
        shape.type = Codec<MeshShapeType>::Parse(json["shape"], context);
    }
    // A plane's defaults (10 by 10, 10 segments) differ from the struct's. They must be set before
    // the loop below, or they would overwrite the settings read from the file.
    if (shape.type == MeshShapeType::Plane) shape = MeshShape::Plane();

    // Keys that each shape takes; anything else is a mistake worth reporting.
    std::vector<std::string_view> keys;
    switch (shape.type) {
        case MeshShapeType::Box:
            keys = {"size"};
            break;
        case MeshShapeType::Sphere:
            keys = {"radius", "segments", "rings"};
            break;
        case MeshShapeType::Cylinder:
            keys = {"radius", "height", "segments"};
            break;
        case MeshShapeType::Capsule:
            keys = {"radius", "height", "segments", "rings"};
            break;
        case MeshShapeType::Plane:
            keys = {"size", "segments"};
            break;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "shape") continue;
        auto scope = context.At(it.key());
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            context.Fail("a " + EnumName(shape.type) + " mesh has no setting \"" + it.key() + "\"");
        }
        const Json& value = it.value();
        if (it.key() == "size") {
            if (shape.type == MeshShapeType::Plane) {
                const Vector2 size = Codec<Vector2>::Parse(value, context);
                if (size.x <= 0.0f || size.y <= 0.0f) context.Fail("a plane's sides must be greater than 0");
                shape.size = {size.x, 0.0f, size.y};
            } else {
                shape.size = Codec<Vector3>::Parse(value, context);
                if (shape.size.x <= 0.0f || shape.size.y <= 0.0f || shape.size.z <= 0.0f) {
                    context.Fail("a box's edges must be greater than 0");
                }
            }
        } else if (it.key() == "radius") {
            shape.radius = PositiveFloat(value, context);
        } else if (it.key() == "height") {
            shape.height = PositiveFloat(value, context);
        } else if (it.key() == "segments") {
            shape.segments = CountAtLeast(value, context, shape.type == MeshShapeType::Plane ? 1 : 3);
        } else if (it.key() == "rings") {
            shape.rings = CountAtLeast(value, context, 2);
        }
    }
    // Settings left out keep their defaults, so {"shape": "sphere"} and the same with "radius":
    // 0.5 return one mesh.
    return shape.Shared();
}

}  // namespace crusher
