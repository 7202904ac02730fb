/*
 * Keeps one table of 32 names for the whole program, indexed by layer number, and searches it to
 * turn names into numbers or bit masks.
 */
#include "core/Layers.h"

#include <array>
#include <stdexcept>

namespace crusher {

namespace {
// Built on first use, so other static initialisers can call in at any time.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is a number from 0 to 31");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Undefined layers hold empty names; skipping them stops an empty query from matching
        // layer 3.
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        // Layer n sets bit n: "Default" and "UI" give 1 | 32 = 33.
        if (auto layer = NameToLayer(name)) mask |= 1 << *layer;
    }
    return mask;
}

}  // namespace crusher
