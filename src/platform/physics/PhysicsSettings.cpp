/*
 * Turns authored layer pairs into numbers while a scene loads, then hands the settings to the
 * scene's physics world in Awake. Numeric layers are range-checked during parsing, because the
 * world call made in Awake throws outside 0 to 31. The fields are read once, so changing them
 * later does not reach the world by itself.
 */
#include "physics/PhysicsSettings.h"

#include "core/Layers.h"
#include "core/Scene.h"
#include "physics/PhysicsWorld.h"

namespace crusher {

namespace {
int ParseLayer(const Json& json, LoadContext& context) {
    if (json.is_string()) {
        const auto layer = Layers::NameToLayer(json.get<std::string>());
        // The dereference below relies on Fail not returning.
        if (!layer) context.Fail("no layer is named " + json.dump());
        return *layer;
    }
    const int layer = Codec<int>::Parse(json, context);
    if (layer < 0 || layer > 31) context.Fail("a layer is a number from 0 to 31");
    return layer;
}
}  // namespace

LayerPair ParseLayerPair(const Json& json, LoadContext& context) {
    if (!json.is_array()) context.Fail("expected a pair of layers [a, b], found " + JsonKindName(json));
    if (json.size() != 2) {
        context.Fail("expected a pair of layers [a, b], found a list of " + std::to_string(json.size()));
    }
    LayerPair pair;
    {
        auto scope = context.At(std::size_t{0});
        pair.a = ParseLayer(json[0], context);
    }
    auto scope = context.At(std::size_t{1});
    pair.b = ParseLayer(json[1], context);
    return pair;
}

void PhysicsSettings::Awake() {
    PhysicsWorld& world = scene().GetSystem<PhysicsWorld>();
    world.gravity(gravity);
    world.queriesHitTriggers(queriesHitTriggers);
    // Pairs only switch collisions off: [8, 9] clears bit 9 of row 8 and bit 8 of row 9.
    for (const LayerPair& pair : ignoreLayerCollisions) world.IgnoreLayerCollision(pair.a, pair.b, true);
}

void PhysicsSettings::Reflect(TypeBuilder<PhysicsSettings>& type) {
    type.Field("gravity", &PhysicsSettings::gravity)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("ignoreLayerCollisions", &PhysicsSettings::ignoreLayerCollisions);
}

}  // namespace crusher
