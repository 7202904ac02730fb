#pragma once
// Draws the mesh of its object's MeshFilter with a list of materials.

#include <vector>

#include "core/Component.h"
#include "render/Material.h"

namespace crusher {

class MeshRenderer : public Component {
public:
    // The shared materials, as authored.
    const std::vector<MaterialRef>& sharedMaterials() const { return sharedMaterials_; }
    void sharedMaterials(std::vector<MaterialRef> value) {
        sharedMaterials_ = std::move(value);
        instanced_ = false;
    }
    // This renderer's own copies of its materials, made on first use; changing them touches no other renderer.
    const std::vector<MaterialRef>& materials();
    // The first material instance (made on first use); nullptr without materials.
    Material* material();

private:
    std::vector<MaterialRef> sharedMaterials_;
    bool instanced_ = false;
};

}  // namespace crusher
