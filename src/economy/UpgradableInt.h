/*
 * Ties the base class's level operations to the int table type, so values come out as ints and the
 * table is looked up on each call.
 */
#pragma once
// The int-valued twin of UpgradableFloat.

#include "economy/UpgradableProperty.h"

namespace crusher {

class UpgradableInt : public UpgradableProperty {
  public:
    int GetValue() const { return ValueAtLevel<UpgradableIntData>(); }
    int GetNextValue() const { return ValueAtNextLevel<UpgradableIntData>(); }
    int GetNextLevelCost() const { return CostOfNextLevel<UpgradableIntData>(); }
    void Upgrade() override;

    static void Reflect(FieldBuilder<UpgradableInt>& record);
};

}  // namespace crusher
