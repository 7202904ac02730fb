/*
 * Ties the economy's five behaviour classes to string names, each with Behaviour as its base.
 * RegisterEconomyTypes has to run before anything looks one of them up by name in the registry.
 */
#include "economy/EconomyTypes.h"

#include "core/TypeRegistry.h"
#include "economy/GameManager.h"
#include "economy/TimeSpeeder.h"
#include "economy/UIManager.h"
#include "economy/UpgradeButtonUI.h"
#include "economy/UpgradeLevelLabel.h"

namespace crusher {

void RegisterEconomyTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<GameManager, Behaviour>("GameManager");
    registry.Register<UIManager, Behaviour>("UIManager");
    registry.Register<UpgradeButtonUI, Behaviour>("UpgradeButtonUI");
    registry.Register<UpgradeLevelLabel, Behaviour>("UpgradeLevelLabel");
    registry.Register<TimeSpeeder, Behaviour>("TimeSpeeder");
}

}  // namespace crusher
