/*
 * Switches an upgrade button between its on and off looks, with colours read from the UIManager
 * instance, which must exist before the first call.
 */
#include "economy/UpgradeButtonUI.h"

#include "economy/UIManager.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

namespace crusher {

void UpgradeButtonUI::ActiveteButton(int cost) {
    button->interactable(true);
    text->color(UIManager::Instance->buttonOnTextColor);
    costText->color(UIManager::Instance->buttonOnCostColor);
    costText->text("$" + std::to_string(cost));
}

void UpgradeButtonUI::DisableButton(bool isMax, int cost) {
    button->interactable(false);
    text->color(UIManager::Instance->buttonOffTextColor);
    costText->color(UIManager::Instance->buttonOffCostColor);
    if (isMax) {
        costText->text("MAX");
        // Comes after the off colour is set, which would otherwise overwrite the fade.
        // ActiveteButton sets the on colour afresh, so the fade ends there.
        costText->color(costText->color().WithAlpha(0.5f));
    } else {
        costText->text("$" + std::to_string(cost));
    }
}

void UpgradeButtonUI::Reflect(TypeBuilder<UpgradeButtonUI>& type) {
    type.Field("text", &UpgradeButtonUI::text)
        .Field("costText", &UpgradeButtonUI::costText)
        .Field("button", &UpgradeButtonUI::button);
}

}  // namespace crusher
