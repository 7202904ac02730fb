/*
 * Builds a mesh asset from JSON. Vertices and triangles are required, normals are computed when
 * absent, and uv stays empty when absent. The arrays are read and checked first, because the
 * normals are derived from them.
 */
#include "render/MeshAsset.h"

#include "core/FieldCodec.h"

namespace crusher {

namespace {
template <class V>
std::vector<V> ParseList(const Json& json, const char* key, LoadContext& context) {
    auto scope = context.At(key);
    return Codec<std::vector<V>>::Parse(json[key], context);
}
}  // namespace

std::unique_ptr<MeshAsset> MeshAsset::FromJson(const Json& json, LoadContext& context) {
    if (!json.is_object() || !json.contains("vertices") || !json.contains("triangles")) {
        context.Fail("a mesh needs \"vertices\" and \"triangles\"");
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = ParseList<Vector3>(json, "vertices", context);
    mesh->triangles = ParseList<std::uint32_t>(json, "triangles", context);
    {
        auto scope = context.At("triangles");
        // These checks come before RecalculateNormals, which looks up vertices by index without
        // checking. With 4 vertices, indices 0 to 3 pass and 4 is reported.
        if (mesh->triangles.size() % 3 != 0) context.Fail("the number of indices is not a multiple of 3");
        for (std::size_t i = 0; i < mesh->triangles.size(); ++i) {
            if (mesh->triangles[i] >= mesh->vertices.size()) {
                // Adds the entry's position in the list to the context, under "triangles", so the
                // report can point at the single bad index.
                auto at = context.At(i);
                context.Fail("index " + std::to_string(mesh->triangles[i]) + " names no vertex (there are " +
                             std::to_string(mesh->vertices.size()) + ")");
            }
        }
    }
    if (json.contains("normals")) {
        mesh->normals = ParseList<Vector3>(json, "normals", context);
        // Normals run parallel to vertices, one entry for each, so a list of another length cannot
        // be matched up.
        if (mesh->normals.size() != mesh->vertices.size()) {
            auto scope = context.At("normals");
            context.Fail("there must be one normal per vertex");
        }
    } else {
        mesh->RecalculateNormals();
    }
    if (json.contains("uv")) {
        mesh->uv = ParseList<Vector2>(json, "uv", context);
        if (mesh->uv.size() != mesh->vertices.size()) {
            auto scope = context.At("uv");
            context.Fail("there must be one uv per vertex");
        }
    }
    // The bounds are not read from the JSON; without this call they would keep their default
    // value.
    mesh->RecalculateBounds();
    auto asset = std::make_unique<MeshAsset>();
    asset->mesh = std::move(mesh);
    return asset;
}

}  // namespace crusher
