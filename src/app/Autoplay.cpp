#include "app/Autoplay.h"

#include <array>

#include "core/Scene.h"
#include "economy/UIManager.h"
#include "economy/UpgradeButtonUI.h"
#include "frame/Global.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

namespace crusher {

namespace {
bool Enabled(const UpgradeButtonUI& view) {
    return view.button && view.button->IsInteractable();
}

// A press counts when it changed the balance (or started a merge, which charges at once).
bool Press(UpgradeButtonUI& view) {
    const int before = Global::money();
    view.button->Click();
    return Global::money() != before;
}

// The price on an enabled button ("$120").
int PriceOf(const UpgradeButtonUI& view) {
    const std::string& text = view.costText->text();
    int price = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') price = price * 10 + (c - '0');
    }
    return price;
}
}  // namespace

bool Autoplay::Step(Scene& scene) {
    if (!scene.startedUp() || !UIManager::Instance) return false;
    UIManager& hud = *UIManager::Instance;
    // The merge button may show a lower pair's price than a press charges; a press that does nothing
    // hands the turn on, and is tried again once the balance has changed.
    const std::string& balance = hud.GetMoneyText();
    if (Enabled(hud.GetMergeButton()) && balance != refusedAt_) {
        if (Press(hud.GetMergeButton())) return true;
        refusedAt_ = balance;
    }
    if (Enabled(hud.GetAddCrusherButton()) && Press(hud.GetAddCrusherButton())) return true;
    UpgradeButtonUI& income = hud.GetIncomeButton();
    UpgradeButtonUI& speed = hud.GetSpeedButton();
    const bool incomeOn = Enabled(income);
    const bool speedOn = Enabled(speed);
    if (incomeOn && speedOn) return Press(PriceOf(speed) < PriceOf(income) ? speed : income);
    if (incomeOn) return Press(income);
    if (speedOn) return Press(speed);
    return false;
}

}  // namespace crusher
