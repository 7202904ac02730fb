/*
 * Checks that a purchase is all or nothing and that a stored level comes back within its table.
 * The first two tests make a purchase fail, once through a refused write and once through an
 * exception, and compare the balance, the level in play and the saved level with their values
 * before the press. The parameterised test stores a level, restores it into the income property
 * and looks for the report in the log.
 */
#include <string>

#include "economy/EconomyFixture.h"
#include "economy/LevelTable.h"

namespace crusher::test {
namespace {

class SavedUpgrades : public EconomyTest {};

TEST_F(SavedUpgrades, AnUpgradeTheSavedGameCannotTakeIsRefusedAndChargesNothing) {
    Global::money(100);
    PreferenceStore::RefuseWritesForTests(true);
    hud().OnIncomeUpgradeButtonClick();
    PreferenceStore::RefuseWritesForTests(false);
    EXPECT_EQ(Global::money(), 100);
    EXPECT_EQ(game().incomeMultiplier.GetLevel(), LevelEnum::Level1) << "the level in play goes back too";
    EXPECT_FALSE(Global::hasIncomeLevel());
    EXPECT_EQ(Text("money"), "$100") << "the balance on screen shows the charge undone";
    EXPECT_TRUE(log.Contains("the purchase of $10 is refused and nothing is charged"));
}

TEST_F(SavedUpgrades, AFailureAfterTheChargeUndoesItAndTheLevel) {
    Global::money(100);
    // The HUD refresh inside the charge finds no speed table: the exception passes, the purchase is undone.
    belt().spawnDelay.propertyDataFileName = "Missing";
    // MissingReference reaches the caller, so the undoing has to happen on the way out: the $10
    // charge is back and no level is stored.
    EXPECT_THROW(hud().OnIncomeUpgradeButtonClick(), MissingReference);
    EXPECT_EQ(Global::money(), 100);
    EXPECT_EQ(game().incomeMultiplier.GetLevel(), LevelEnum::Level1);
    EXPECT_FALSE(Global::hasIncomeLevel());
}

struct StoredLevel {
    const char* name;
    int stored;  // 0: nothing stored
    LevelEnum level;
    // True when the stored value lies outside the table and is pulled to the nearest end, as 99 to
    // Level5 or -4 to Level1.
    bool reported;
};

// Cases read as their names in test listings.
void PrintTo(const StoredLevel& c, std::ostream* out) {
    *out << c.name;
}

class RestoredLevel : public EconomyTest, public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(RestoredLevel, TheLevelPaidForComesBackWithinTheTable) {
    const StoredLevel& c = GetParam();
    if (c.stored != 0) Global::incomeLevel(c.stored);
    UpgradableFloat& income = game().incomeMultiplier;
    // Starting from Level1 makes a change of level the work of RestoreLevel; with nothing stored
    // it stays there.
    income.SetLevel(LevelEnum::Level1);
    income.RestoreLevel<UpgradableFloatData>();
    EXPECT_EQ(income.GetLevel(), c.level);
    EXPECT_EQ(log.Contains("is outside its level table"), c.reported);
}

// The fixture's income table runs from Level1 to Level5.
INSTANTIATE_TEST_SUITE_P(Levels, RestoredLevel,
                         ::testing::Values(StoredLevel{"NothingStored", 0, LevelEnum::Level1, false},
                                           StoredLevel{"Third", 3, LevelEnum::Level3, false},
                                           StoredLevel{"Highest", 5, LevelEnum::Level5, false},
                                           StoredLevel{"AboveTheTable", 99, LevelEnum::Level5, true},
                                           StoredLevel{"BelowTheTable", -4, LevelEnum::Level1, true}),
                         [](const ::testing::TestParamInfo<StoredLevel>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
}  // namespace crusher::test
