/*
 * Links a property's level to one of two stored numbers, chosen by the name of its level table. A
 * property with another table name is neither stored nor restored.
 */
#include "economy/UpgradableProperty.h"

#include "frame/Global.h"
#include "frame/UtilScript.h"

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

// Tells "nothing stored" apart from a stored number, so that RestoreLevel can leave the authored
// level alone in the first case.
std::optional<int> UpgradableProperty::StoredLevel() const {
    if (propertyDataFileName == "Capacity") {
        if (Global::hasIncomeLevel()) return Global::incomeLevel();
    } else if (propertyDataFileName == "Speed") {
        if (Global::hasSpeedLevel()) return Global::speedLevel();
    }
    return std::nullopt;
}

// Both numbers count from 1: with a highest level of 4 inside the program, a stored 9 is reported
// as 9 and 5.
void UpgradableProperty::ReportClampedLevel(int stored, int kept) const {
    UtilScript::LogError("UpgradableProperty",
                         "the stored level " + std::to_string(stored) + " of " + propertyDataFileName +
                             " is outside its level table; level " + std::to_string(kept) + " is used");
}

}  // namespace crusher
