/*
 * Shows the balance and income figures and decides which of the four upgrade buttons can be
 * pressed. Button states are recomputed from the live balance, the two upgradable properties and
 * the crusher roster, so no copy of them is kept here. Clicks go the other way, to
 * GameManager::Purchase or to CrusherManager. The Instance references of GameManager, ConveyorBelt
 * and CrusherManager must be set before Start runs, because the panel reads all three.
 */
#include "economy/UIManager.h"

#include "economy/GameManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrusherManager.h"
#include "frame/Global.h"
#include "ui/TextLabel.h"

namespace crusher {

namespace {
std::string Dollars(int amount) {
    return "$" + std::to_string(amount);
}

// An upgrade is exhausted when its next value equals its current one (not by its level).
template <class Property>
void ShowUpgrade(UpgradeButtonUI& view, const Property& property) {
    // The cost is asked for only while a further value exists. At a price of 60, a balance of 59
    // disables the button but still passes the price, and 60 enables it.
    if (property.GetValue() != property.GetNextValue()) {
        const int price = property.GetNextLevelCost();
        if (Global::money() < price) {
            view.DisableButton(false, price);
        } else {
            view.ActiveteButton(price);
        }
    } else {
        view.DisableButton(true, 0);
    }
}
}  // namespace

// Set in Awake because GameManager reaches the HUD through this reference.
void UIManager::Awake() {
    Instance = Ref<UIManager>(this);
}

void UIManager::Start() {
    UpdateUpgradePanel();
    UpdateMoney();
}

void UIManager::UpdateMoney() {
    moneyText->text(Dollars(Global::money()));
    UpdateUpgradePanel();
}

const std::string& UIManager::GetMoneyText() const {
    return moneyText->text();
}

void UIManager::UpdateMoneyPerSecond(int money) {
    moneyPerSecondText->text(Dollars(money));
}

void UIManager::UpdateUpgradePanel() {
    ShowUpgrade(*incomeButton, GameManager::Instance->incomeMultiplier);
    ShowUpgrade(*addObjectButton, ConveyorBelt::Instance->spawnDelay);

    // Enabled exactly when a press would merge: the price is that of the pair a press takes, and no
    // press merges while a merge is sliding.
    int price = 0;
    // CheckMergeable fills in the price that the branches below then use.
    if (CrusherManager::Instance->CheckMergeable(price)) {
        if (Global::money() < price || CrusherManager::Instance->isMerging) {
            mergeButton->DisableButton(false, price);
        } else {
            mergeButton->ActiveteButton(price);
        }
    } else {
        mergeButton->DisableButton(true, 0);
    }

    CrusherManager& manager = *CrusherManager::Instance;
    // A full roster counts as exhausted, whatever the balance; a roster below the limit is judged
    // by cost alone.
    if (static_cast<int>(manager.crushers.size()) < manager.crusherLimit) {
        if (Global::money() >= manager.crusherCost) {
            addCrusherButton->ActiveteButton(manager.crusherCost);
        } else {
            addCrusherButton->DisableButton(false, manager.crusherCost);
        }
    } else {
        addCrusherButton->DisableButton(true, 0);
    }
}

void UIManager::OnIncomeUpgradeButtonClick() {
    BuyUpgrade(GameManager::Instance->incomeMultiplier);
}

void UIManager::OnSpeedUpgradeButtonClick() {
    BuyUpgrade(ConveyorBelt::Instance->spawnDelay);
}

void UIManager::BuyUpgrade(UpgradableFloat& property) {
    // Kept so that undo can restore the level if the commit fails or the delivery throws. Purchase
    // runs the lambdas before it returns, so they may capture locals by reference.
    const LevelEnum before = property.GetLevel();
    if (GameManager::Instance->Purchase(
            property.GetNextLevelCost(), [&] { property.Upgrade(); }, [&] { property.SetLevel(before); })) {
        // The charge refreshed the panel before the level rose, so this second refresh is what
        // shows the next price.
        UpdateMoney();
    }
}

void UIManager::OnMergeButtonClick() {
    // Checked again here, so a press during a slide is ignored even if the button has not been
    // refreshed.
    if (!CrusherManager::Instance->isMerging) CrusherManager::Instance->Merge();
}

void UIManager::OnAddCrusherButtonClick() {
    CrusherManager::Instance->BuyCrusher();
}

void UIManager::Reflect(TypeBuilder<UIManager>& type) {
    type.Field("buttonOnTextColor", &UIManager::buttonOnTextColor)
        .Field("buttonOffTextColor", &UIManager::buttonOffTextColor)
        .Field("buttonOnCostColor", &UIManager::buttonOnCostColor)
        .Field("buttonOffCostColor", &UIManager::buttonOffCostColor)
        .Field("incomeButton", &UIManager::incomeButton)
        .Field("addObjectButton", &UIManager::addObjectButton)
        .Field("mergeButton", &UIManager::mergeButton)
        .Field("addCrusherButton", &UIManager::addCrusherButton)
        .Field("moneyText", &UIManager::moneyText)
        .Field("moneyPerSecondText", &UIManager::moneyPerSecondText)
        .Method("UpdateMoney", &UIManager::UpdateMoney)
        .Method("OnIncomeUpgradeButtonClick", &UIManager::OnIncomeUpgradeButtonClick)
        .Method("OnSpeedUpgradeButtonClick", &UIManager::OnSpeedUpgradeButtonClick)
        .Method("OnMergeButtonClick", &UIManager::OnMergeButtonClick)
        .Method("OnAddCrusherButtonClick", &UIManager::OnAddCrusherButtonClick);
}

}  // namespace crusher
