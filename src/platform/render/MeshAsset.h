#pragma once
// A mesh stored as data under resources/Meshes (made by content tools, such as the pieces of a fractured
// object): {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...], "normals": [...], "uv": [[u, v],
// ...]}. Normals and uv are optional (normals are then computed). Files name it as {"asset": "Meshes/Name"}.

#include <memory>

#include "core/Json.h"
#include "core/LoadContext.h"
#include "io/Asset.h"
#include "render/Mesh.h"

namespace crusher {

class MeshAsset : public Asset {
  public:
    MeshRef mesh;

    static std::unique_ptr<MeshAsset> FromJson(const Json& json, LoadContext& context);
};

}  // namespace crusher
