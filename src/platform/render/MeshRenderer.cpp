/*
 * Computes world-space bounds from the sibling filter's mesh without copying it, falling back to a
 * zero-size box at the object.
 */
#include "render/MeshRenderer.h"

#include "core/SceneObject.h"
#include "render/MeshFilter.h"

namespace crusher {

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return {transform().position(), Vector3(0.0f)};
    return TransformBounds(filter->sharedMesh()->bounds(), transform().localToWorldMatrix());
}

}  // namespace crusher
