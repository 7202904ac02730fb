/*
 * Checks what the upgrade, add and merge buttons show and when they can be pressed. A test sets
 * the balance, level or roster, calls UpdateMoney to refresh the screen and reads texts, colours
 * and button states; a press on the income upgrade refreshes them itself. An option with nothing
 * left to buy shows MAX instead of a price.
 */
#include "economy/EconomyFixture.h"

namespace crusher::test {
namespace {

class Hud : public EconomyTest {
  protected:
    Color CostColour(const char* cost) { return Label(cost).color(); }
};

TEST_F(Hud, AnExactBalanceEnablesAButtonAtThePriceOfTheNextLevel) {
    Global::money(10);
    hud().UpdateMoney();
    EXPECT_EQ(Text("money"), "$10");
    EXPECT_TRUE(Interactable("income"));
    EXPECT_EQ(Text("incomeCost"), "$10");
    EXPECT_EQ(CostColour("incomeCost"), hud().buttonOnCostColor);
    EXPECT_EQ(Label("incomeTitle").color(), hud().buttonOnTextColor);
    EXPECT_FALSE(Interactable("speed")) << "the speed upgrade costs 15";
    EXPECT_EQ(Text("speedCost"), "$15");
    EXPECT_EQ(Label("speedTitle").color(), hud().buttonOffTextColor);
}

TEST_F(Hud, BuyingAnUpgradeChargesAndShowsTheLevelAfterIt) {
    Global::money(100);
    hud().OnIncomeUpgradeButtonClick();
    EXPECT_EQ(Global::money(), 90);
    EXPECT_EQ(game().incomeMultiplier.GetLevel(), LevelEnum::Level2);
    // The button has moved on to the price of Level3, the next purchase.
    EXPECT_EQ(Text("incomeCost"), "$20");
    EXPECT_EQ(Global::incomeLevel(), 2);
}

TEST_F(Hud, EqualNextValuesShowMaxAtHalfOpacity) {
    Global::incomeLevel(4);  // values of Level4 and Level5 are equal: exhausted already
    game().incomeMultiplier.GetValueFromPrefs();
    Global::money(1000);
    hud().UpdateMoney();
    EXPECT_FALSE(Interactable("income"));
    EXPECT_EQ(Text("incomeCost"), "MAX");
    const Color off = hud().buttonOffCostColor;
    // Red, green and blue stay those of the off colour; only alpha drops to 0.5.
    EXPECT_EQ(CostColour("incomeCost"), Color(off.r, off.g, off.b, 0.5f));
}

TEST_F(Hud, TheMergeButtonOffersTheLowestPairAndTakesFullColoursBack) {
    Global::money(1000);
    AddCrusher(CrusherLevel::Small);
    hud().UpdateMoney();
    EXPECT_EQ(Text("mergeCost"), "MAX") << "no pair yet";
    // This faded state is needed first: the later comparison with the full colour then proves that
    // alpha is set back as well.
    EXPECT_EQ(CostColour("mergeCost").a, 0.5f);
    AddCrusher(CrusherLevel::Small);
    hud().UpdateMoney();
    EXPECT_TRUE(Interactable("merge"));
    EXPECT_EQ(Text("mergeCost"), "$50");
    EXPECT_EQ(CostColour("mergeCost"), hud().buttonOnCostColor) << "alpha included";
}

TEST_F(Hud, TheAddButtonStopsAtTheLimitWhateverTheBalance) {
    // With a large balance, the limit of three crushers is what switches the button off.
    Global::money(1000);
    for (int i = 0; i < 3; ++i) AddCrusher(CrusherLevel::Small);
    hud().UpdateMoney();
    EXPECT_FALSE(Interactable("add"));
    EXPECT_EQ(Text("addCost"), "MAX");
}

TEST_F(Hud, TheMergeButtonShowsWhatAPressChargesAndIsEnabledExactlyWhenItWouldMerge) {
    // Pairs on two levels: a press merges the higher pair, so the button shows its price.
    AddCrusher(CrusherLevel::Middle);
    AddCrusher(CrusherLevel::Middle);
    AddCrusher(CrusherLevel::Small);
    AddCrusher(CrusherLevel::Small);
    struct Case {
        int money;
        bool enabled;
    };
    // 60 would pay for the $50 Small pair but not for the Middle pair a press picks; 199 is one
    // short and 200 is exactly enough.
    for (const Case& c : {Case{60, false}, Case{199, false}, Case{200, true}}) {
        Global::money(c.money);
        hud().UpdateMoney();
        EXPECT_EQ(Text("mergeCost"), "$200") << c.money;
        EXPECT_EQ(Interactable("merge"), c.enabled) << c.money;
    }
    Global::money(199);
    hud().OnMergeButtonClick();
    EXPECT_EQ(Global::money(), 199) << "refused, nothing charged";
    EXPECT_FALSE(manager().isMerging);
}

}  // namespace
}  // namespace crusher::test
