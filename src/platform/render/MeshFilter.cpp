/*
 * Keeps one mesh reference and copies the mesh only when mesh() is first asked for, leaving other
 * users' vertices unchanged.
 */
#include "render/MeshFilter.h"

#include "core/TypeRegistry.h"

namespace crusher {

const MeshRef& MeshFilter::mesh() {
    if (!ownCopy_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        ownCopy_ = true;
    }
    return mesh_;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.Field("mesh", &MeshFilter::mesh_);
}

}  // namespace crusher
