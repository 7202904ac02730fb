#pragma once
// Shows one scene in several art colour schemes: every material slot listed in `matSets` (keyed by the
// renderer's object name and the slot index, "Door0") gets the material of the active colour group.

#include <map>
#include <string>

#include "core/Behaviour.h"
#include "core/EnumTraits.h"
#include "render/MaterialAsset.h"

namespace crusher {

template <class T>
class TypeBuilder;

enum class ColorGroups { Default = 0, Option_1 = 1 };

template <>
struct EnumTraits<ColorGroups> {
    static constexpr std::array entries = {std::pair{ColorGroups::Default, "Default"},
                                           std::pair{ColorGroups::Option_1, "Option_1"}};
};

class ArtColorSupport : public Behaviour {
  public:
    using MaterialSet = std::map<ColorGroups, MaterialRef>;

    // Kept with the scheme though nothing switches the sky yet.
    std::map<ColorGroups, MaterialRef> ColorGroupSkyBoxes;
    bool EnableColorGroupSelection = false;
    ColorGroups ColorGroupSelection = ColorGroups::Default;
    ColorGroups activeColorGroup = ColorGroups::Default;
    std::map<std::string, MaterialSet> matSets;

    ColorGroups ActiveColorGroup() const {
        return EnableColorGroupSelection ? ColorGroupSelection : activeColorGroup;
    }

    // Only the player runs this code (there is no editing tool), so loading a level always switches.
    void OnLevelLoad();
    // Applies the active group to every renderer below this object, inactive ones included.
    void Switch();

    static void Reflect(TypeBuilder<ArtColorSupport>& type);
};

}  // namespace crusher
