#pragma once
// The HUD: the balance, money per second and the upgrade panel's four buttons (income, speed, merge,
// new crusher). Every change of the balance or the roster calls UpdateMoney, which re-evaluates all four
// buttons; the HUD never polls.

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/TypeRegistry.h"
#include "economy/UpgradableFloat.h"
#include "economy/UpgradeButtonUI.h"

namespace crusher {

class TextLabel;

class UIManager : public Behaviour {
  public:
    inline static Ref<UIManager> Instance;

    Color buttonOnTextColor;
    Color buttonOffTextColor;
    Color buttonOnCostColor;
    Color buttonOffCostColor;

    void Awake() override;
    void Start() override;

    // Shows the balance and refreshes the panel.
    void UpdateMoney();
    void UpdateMoneyPerSecond(int money);
    void UpdateUpgradePanel();

    // The four buttons' click handlers, bound in the scene.
    void OnIncomeUpgradeButtonClick();
    void OnSpeedUpgradeButtonClick();
    void OnMergeButtonClick();
    void OnAddCrusherButtonClick();

    // Read by autoplay and tests.
    UpgradeButtonUI& GetIncomeButton() const { return *incomeButton; }
    UpgradeButtonUI& GetSpeedButton() const { return *addObjectButton; }
    UpgradeButtonUI& GetMergeButton() const { return *mergeButton; }
    UpgradeButtonUI& GetAddCrusherButton() const { return *addCrusherButton; }
    const std::string& GetMoneyText() const;

    static void Reflect(TypeBuilder<UIManager>& type);

  private:
    // Pays for the next level of `property` and raises it, as one commit of the saved game.
    void BuyUpgrade(UpgradableFloat& property);

    Ref<UpgradeButtonUI> incomeButton;
    Ref<UpgradeButtonUI> addObjectButton;  // the speed upgrade
    Ref<UpgradeButtonUI> mergeButton;
    Ref<UpgradeButtonUI> addCrusherButton;
    Ref<TextLabel> moneyText;
    Ref<TextLabel> moneyPerSecondText;
};

}  // namespace crusher
