/*
 * Checks the level properties that read their values and prices from named tables. A property
 * holds a table name and a level; the table is looked up at use, and an upgrade moves one level on
 * and may also save the level in Global.
 */
#include "economy/EconomyFixture.h"
#include "economy/UpgradableInt.h"

namespace crusher::test {
namespace {

class Properties : public EconomyTest {
  protected:
    static UpgradableFloat Float(const char* table) {
        UpgradableFloat property;
        property.propertyDataFileName = table;
        return property;
    }
};

// Level3 is in the table but authored before Level2, so the last key and not the greatest one sets
// the end: upgrades stop at Level2.
TEST_F(Properties, TheHighestLevelIsTheLastAuthoredKey) {
    UpgradableFloat ordered = Float("Ordered");  // keys Level1, Level3, Level2
    EXPECT_EQ(ordered.GetNextValue(), 2.0f) << "Level1 goes on to Level2";
    ordered.Upgrade();
    EXPECT_EQ(ordered.GetLevel(), LevelEnum::Level2);
    EXPECT_EQ(ordered.GetNextValue(), 2.0f) << "Level2 is the highest: its own value";
    EXPECT_EQ(ordered.GetNextLevelCost(), 20) << "and its own price entry";
    ordered.Upgrade();
    EXPECT_EQ(ordered.GetLevel(), LevelEnum::Level2);
}

TEST_F(Properties, UpgradesStoreTheLevelForIncomeAndSpeedOnly) {
    // The properties here differ just in their table name, so that decides where a level is saved:
    // Capacity feeds the income level, Speed the speed level, Ordered neither.
    UpgradableFloat income = Float("Capacity");
    income.Upgrade();
    EXPECT_EQ(Global::incomeLevel(), 2);
    UpgradableFloat speed = Float("Speed");
    speed.Upgrade();
    speed.Upgrade();
    EXPECT_EQ(Global::speedLevel(), 3);
    EXPECT_EQ(Global::incomeLevel(), 2);
    UpgradableFloat other = Float("Ordered");
    other.Upgrade();
    EXPECT_EQ(Global::incomeLevel(), 2);
    EXPECT_EQ(Global::speedLevel(), 3);

    Global::speedLevel(2);
    speed.GetValueFromPrefs();
    EXPECT_EQ(speed.GetLevel(), LevelEnum::Level2);
}

TEST_F(Properties, IntTablesWorkTheSameWay) {
    UpgradableInt counts;
    counts.propertyDataFileName = "Counts";
    EXPECT_EQ(counts.GetValue(), 3);
    EXPECT_EQ(counts.GetNextValue(), 5);
    EXPECT_EQ(counts.GetNextLevelCost(), 7);
}

TEST_F(Properties, AMissingOrMistypedTableFailsAtUse) {
    UpgradableFloat missing = Float("NoSuchTable");
    EXPECT_THROW(missing.GetValue(), MissingReference);
    UpgradableFloat broken = Float("NotATable");
    EXPECT_THROW(broken.GetValue(), MissingReference);
    EXPECT_TRUE(log.Contains("Data/NotATable.json")) << "the broken file is named";
}

}  // namespace
}  // namespace crusher::test
