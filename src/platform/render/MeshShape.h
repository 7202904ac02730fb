#pragma once
// A procedural mesh as scene files describe it: {"shape": "box", "size": [1, 1, 1]},
// {"shape": "sphere", "radius": 0.5, "segments": 24, "rings": 16}, {"shape": "cylinder", "radius": 0.5,
// "height": 2}, {"shape": "capsule", "radius": 0.5, "height": 2}, {"shape": "plane", "size": [10, 10],
// "segments": 10}. Triangles wind so that (b − a) × (c − a) points out of the surface.
// Equal descriptions share one mesh (Shared), as objects of one template share their mesh asset.

#include "core/EnumTraits.h"
#include "core/FieldCodec.h"
#include "render/Mesh.h"

namespace crusher {

enum class MeshShapeType { Box, Sphere, Cylinder, Capsule, Plane };

template <>
struct EnumTraits<MeshShapeType> {
    static constexpr std::array entries = {
        std::pair{MeshShapeType::Box, "box"},           std::pair{MeshShapeType::Sphere, "sphere"},
        std::pair{MeshShapeType::Cylinder, "cylinder"}, std::pair{MeshShapeType::Capsule, "capsule"},
        std::pair{MeshShapeType::Plane, "plane"},
    };
};

struct MeshShape {
    MeshShapeType type = MeshShapeType::Box;
    // Box: edge lengths; plane: x and z lengths (y unused).
    Vector3 size{1.0f};
    float radius = 0.5f;
    // Cylinder and capsule: full height along y, caps included.
    float height = 2.0f;
    // Around the y axis (sphere, cylinder, capsule) or per side (plane).
    int segments = 24;
    // From pole to pole (sphere, capsule).
    int rings = 16;

    static MeshShape Box(const Vector3& size = Vector3(1.0f));
    static MeshShape Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static MeshShape Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshShape Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16);
    static MeshShape Plane(float sizeX = 10.0f, float sizeZ = 10.0f, int segments = 10);

    // A new mesh of this shape, with normals, texture coordinates and bounds.
    MeshRef Build() const;
    // The one mesh shared by every user of an equal description.
    MeshRef Shared() const;

    bool operator==(const MeshShape&) const = default;
};

// {"shape": ...} in files; null for no mesh.
template <>
struct Codec<MeshRef> {
    using Prepared = MeshRef;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(MeshRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

}  // namespace crusher
