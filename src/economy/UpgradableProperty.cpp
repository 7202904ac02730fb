#include "economy/UpgradableProperty.h"

#include "frame/Global.h"

namespace crusher {

void UpgradableProperty::Upgrade() {
    // Levels are stored counting from 1.
    const int stored = static_cast<int>(level) + 1;
    if (propertyDataFileName == "Capacity") {
        Global::incomeLevel(stored);
    } else if (propertyDataFileName == "Speed") {
        Global::speedLevel(stored);
    }
}

void UpgradableProperty::GetValueFromPrefs() {
    if (propertyDataFileName == "Capacity") {
        level = static_cast<LevelEnum>(Global::incomeLevel() - 1);
    } else if (propertyDataFileName == "Speed") {
        level = static_cast<LevelEnum>(Global::speedLevel() - 1);
    }
}

}  // namespace crusher
