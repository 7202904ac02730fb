#pragma once
// A shared material file under resources/Materials/, and the file form of materials:
//   {"name": "Belt", "shader": "Standard", "color": [1, 0, 0], "floats": {"_Y": 0.5},
//    "colors": {"_BlendColor": "#808080"}, "vectors": {"_Offset": [0, 1, 0, 0]},
//    "textures": {"_MainTex": "Textures/Crate"}}
// A field may hold such an object (a material of that file alone) or a path ("Materials/Belt" or
// "Belt") to a shared one, which every renderer naming it shares.

#include <memory>

#include "core/FieldCodec.h"
#include "io/Asset.h"
#include "io/Resources.h"
#include "render/Material.h"

namespace crusher {

class MaterialAsset : public Asset {
  public:
    explicit MaterialAsset(MaterialRef material) : material_(std::move(material)) {}
    static std::unique_ptr<MaterialAsset> FromJson(const Json& json, LoadContext& context);

    // The shared material; it outlives the asset in every renderer that uses it.
    const MaterialRef& material() const { return material_; }

    // A material from its object form; problems are reported through the context.
    static MaterialRef Parse(const Json& json, LoadContext& context);
    // The shared material at a path under Materials/; nullptr when missing or damaged (logged).
    static MaterialRef Load(std::string_view path);

  private:
    MaterialRef material_;
};

template <>
struct Codec<MaterialRef> {
    using Prepared = MaterialRef;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(MaterialRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

}  // namespace crusher
