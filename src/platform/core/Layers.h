#pragma once
// Names of the 32 object layers. The engine names the usual built-in ones; the game names its own at
// start-up. Files may give a layer by number or by name.

#include <optional>
#include <string>
#include <string_view>

namespace crusher {

class Layers {
  public:
    static void Define(int layer, std::string name);
    static std::optional<int> NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace crusher
