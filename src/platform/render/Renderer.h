#pragma once
// Base of everything drawn in the world (mesh renderers, line renderers): its materials and its world
// bounding box. Renderers share material assets; materials() hands out this renderer's own copies,
// made on first use, so changing them touches no other renderer.

#include <vector>

#include "core/Component.h"
#include "core/MathTypes.h"
#include "render/Material.h"

namespace crusher {

template <class T>
class TypeBuilder;

class Renderer : public Component {
  public:
    // The materials as authored (or as last assigned).
    const std::vector<MaterialRef>& sharedMaterials() const { return slots_; }
    void sharedMaterials(std::vector<MaterialRef> value);
    MaterialRef sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
    void sharedMaterial(MaterialRef value);

    // This renderer's own copies of its materials, made on first use per slot.
    const std::vector<MaterialRef>& materials();
    // Assigns the materials as given; a later materials() copies any it did not make itself.
    void materials(std::vector<MaterialRef> value) { sharedMaterials(std::move(value)); }
    // The first material instance (made on first use); nullptr without materials.
    Material* material();
    void material(MaterialRef value) { sharedMaterial(std::move(value)); }

    // The world-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;

    // Enabled renderers are listed with the scene's RenderRegistry, for the drawing back end.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Renderer>& type);

  private:
    std::vector<MaterialRef> slots_;
    // The copies this renderer made, so it copies each slot once and not what it handed out itself.
    std::vector<MaterialRef> instances_;
};

}  // namespace crusher
