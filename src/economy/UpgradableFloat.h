#pragma once
// An upgradable property whose values are floats (the income multiplier, the belt's spawn delay).

#include "economy/UpgradableProperty.h"

namespace crusher {

class UpgradableFloat : public UpgradableProperty {
  public:
    float GetValue() const { return ValueAtLevel<UpgradableFloatData>(); }
    // The value at the next level, or at this one when it is the highest.
    float GetNextValue() const { return ValueAtNextLevel<UpgradableFloatData>(); }
    // The price of the next level, or this level's price entry when it is the highest.
    int GetNextLevelCost() const { return CostOfNextLevel<UpgradableFloatData>(); }
    // One level up unless at the highest; the level is stored either way.
    void Upgrade() override;

    static void Reflect(FieldBuilder<UpgradableFloat>& record);
};

}  // namespace crusher
