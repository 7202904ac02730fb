#pragma once
// Physics settings of a scene, authored in the scene file: gravity, whether ray casts hit triggers, and
// the pairs of layers that do not collide. Applied to the scene's physics world when the object wakes.
//   {"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoreLayerCollisions": [["Pieces", "UI"], [8,
//   9]]}

#include <vector>

#include "core/Component.h"
#include "core/FieldCodec.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"

namespace crusher {

// Two layers, each given in files by number (0–31) or by name.
struct LayerPair {
    int a = 0;
    int b = 0;
};

LayerPair ParseLayerPair(const Json& json, LoadContext& context);

template <>
struct Codec<LayerPair> {
    using Prepared = LayerPair;
    static Prepared Parse(const Json& json, LoadContext& context) { return ParseLayerPair(json, context); }
    static void Apply(LayerPair& out, const Prepared& value, const BuildContext&) { out = value; }
};

class PhysicsSettings final : public Component {
  public:
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = false;
    std::vector<LayerPair> ignoreLayerCollisions;

    void Awake() override;

    static void Reflect(TypeBuilder<PhysicsSettings>& type);
};

}  // namespace crusher
