/*
 * Picks a property by the upgrade's name, reads its level from the owning singleton and turns a
 * change into label text.
 */
#include "economy/UpgradeLevelLabel.h"

#include "economy/GameManager.h"
#include "field/ConveyorBelt.h"
#include "ui/TextLabel.h"

namespace crusher {

void UpgradeLevelLabel::Update() {
    int level = -1;
    if (upgrade == "Income" && GameManager::Instance) {
        level = static_cast<int>(GameManager::Instance->incomeMultiplier.GetLevel());
    } else if (upgrade == "Speed" && ConveyorBelt::Instance) {
        level = static_cast<int>(ConveyorBelt::Instance->spawnDelay.GetLevel());
    }
    // Here -1 means an unknown name or an owner that is not set; shown_ stays unchanged, so a
    // later frame can still write.
    if (level < 0 || level == shown_ || !label) return;
    shown_ = level;
    label->text("LV " + std::to_string(level + 1));
}

void UpgradeLevelLabel::Reflect(TypeBuilder<UpgradeLevelLabel>& type) {
    type.Field("upgrade", &UpgradeLevelLabel::upgrade).Field("label", &UpgradeLevelLabel::label);
}

}  // namespace crusher
