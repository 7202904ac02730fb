#include "render/MeshRenderer.h"

namespace crusher {

const std::vector<MaterialRef>& MeshRenderer::materials() {
    if (!instanced_) {
        for (auto& material : sharedMaterials_) {
            if (material) material = std::make_shared<Material>(*material);
        }
        instanced_ = true;
    }
    return sharedMaterials_;
}

Material* MeshRenderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all.front().get();
}

}  // namespace crusher
