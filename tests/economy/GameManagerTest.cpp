/*
 * Checks how money enters and leaves the balance: credits are rounded and capped and booked in a
 * later frame, and a price is taken whole or refused. The arithmetic cases call static functions
 * directly. The Credits tests use the fixture's scene, where EarnMoney starts a wait, so a test
 * must tick frames before it can check the balance in Global, the rising label and the figures on
 * screen.
 */
#include <climits>

#include "economy/EconomyFixture.h"

namespace crusher::test {
namespace {

TEST(GameManagerArithmetic, CreditsRoundHalvesToEvenAndNeverWrap) {
    struct Case {
        int amount;
        float multiplier;
        int credit;
    };
    // A half goes to the even neighbour: 4.5 and 2.5 become 4 and 2, while 7.5 becomes 8. Rounding
    // halves up would give 5 and 3.
    const Case cases[] = {{3, 1.5f, 4}, {5, 1.5f, 8},  {1, 2.5f, 2},
                          {7, 1.0f, 7}, {2, 1.25f, 2}, {INT_MAX, 2.0f, INT_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::CreditFor(c.amount, c.multiplier), c.credit)
            << c.amount << " x " << c.multiplier;
    }
    EXPECT_EQ(GameManager::AddSaturating(INT_MAX - 1, 5), INT_MAX);
    EXPECT_EQ(GameManager::AddSaturating(10, 5), 15);
}

TEST(GameManagerArithmetic, SamplesGoToTheSlotOfTheClock) {
    // The clock wraps after ten seconds and halves go to the even slot: 2.5 gives 2, 3.5 gives 4.
    // 9.7 would round to 10, which is no slot, so it stays at 9, while 10.2 belongs to the next
    // turn and gives 0.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.5f, 0}, {1.4f, 1},  {2.5f, 2}, {3.5f, 4},
                                           {8.5f, 8}, {9.7f, 9}, {10.2f, 0}, {19.6f, 9}};
    for (const auto& [seconds, slot] : cases) EXPECT_EQ(GameManager::SlotFor(seconds), slot) << seconds;
}

class Credits : public EconomyTest {};

TEST_F(Credits, RewardTimesTheMultiplierLandsInALaterFrameWithALabelOfTheReward) {
    // The level goes into the saved values first, and GetValueFromPrefs then carries it into the
    // property in play.
    Global::incomeLevel(2);  // multiplier 1.5
    game().incomeMultiplier.GetValueFromPrefs();
    auto& point = scene.CreateObject("crushed");
    point.transform().position({1, 2, 3});
    game().EarnMoney(3, Ref<Transform>(point.transform()), 0.0f);
    EXPECT_EQ(Global::money(), 0) << "nothing is credited inside the call";
    scene.Tick(0.02f);
    EXPECT_EQ(Global::money(), 4);
    EXPECT_EQ(Text("money"), "$4");
    SceneObject* label = scene.Find("MoneyLabel");
    ASSERT_NE(label, nullptr);
    const TextLabel* amount = label->transform().GetChild(0).sceneObject().GetComponent<TextLabel>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), "$3") << "the label shows the reward before the multiplier";
    EXPECT_NEAR(label->transform().eulerAngles().x, 34.0f, 1e-3f);
    EXPECT_NEAR(label->transform().eulerAngles().y, 63.0f, 1e-3f);
    RunFor(scene, 0.6f);
    EXPECT_EQ(scene.Find("MoneyLabel"), nullptr) << "gone when its rise ends";
}

// The upgrade falls inside the 0.5 s wait, so 10 x 1.5 = 15 is credited; a multiplier fixed at the
// call would give 10.
TEST_F(Credits, TheMultiplierIsReadAfterTheWait) {
    auto& point = scene.CreateObject("crushed");
    game().EarnMoney(10, Ref<Transform>(point.transform()), 0.5f);
    game().incomeMultiplier.Upgrade();  // 1.5 from now on
    RunFor(scene, 0.6f);
    EXPECT_EQ(Global::money(), 15);
}

TEST_F(Credits, TheLabelRisesFromWhereTheObjectIsWhenItShows) {
    auto& point = scene.CreateObject("crushed");
    point.transform().position({4, 5, 6});
    game().EarnMoney(3, Ref<Transform>(point.transform()), 0.0f);
    scene.Tick(0.02f);
    SceneObject* label = scene.Find("MoneyLabel");
    ASSERT_NE(label, nullptr);
    // Made at the object and kept there; its rise has just begun.
    const Vector3 at = label->transform().position();
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.z, 6.0f);
    EXPECT_NEAR(at.y, 5.0f, 0.05f);
    RunFor(scene, 0.4f, 0.02f);
    ASSERT_NE(scene.Find("MoneyLabel"), nullptr);
    EXPECT_NEAR(label->transform().position().y, 5.29f, 0.02f) << "nearly risen by 0.3";
    EXPECT_NEAR(label->transform().position().x, 4.0f, 1e-5f);
}

TEST_F(Credits, AVanishedObjectKeepsItsCreditAndLabelWithoutAnError) {
    auto& point = scene.CreateObject("crushed");
    point.transform().position({1, 2, 3});
    game().EarnMoney(10, Ref<Transform>(point.transform()), 0.5f);
    // The object goes during the 0.5 s wait, so the label must use a position noted before that;
    // the 0.52 s run ends just after the label shows.
    scene.Destroy(point);
    RunFor(scene, 0.52f);
    EXPECT_EQ(Global::money(), 10);
    EXPECT_TRUE(log.errors().empty());
    SceneObject* label = scene.Find("MoneyLabel");
    ASSERT_NE(label, nullptr) << "shown where the object was last seen";
    const Vector3 at = label->transform().position();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.z, 3.0f);
    EXPECT_NEAR(at.y, 2.0f, 0.05f);
}

TEST_F(Credits, NegativePricesAreRefusedAndTheBalanceNeverWraps) {
    struct Case {
        const char* what;
        int balance, price;
        bool taken;
        int after;
    };
    // INT_MAX minus -1 and INT_MIN minus INT_MAX do not fit an int, so the refusal has to come
    // before the subtraction. A negative price logs one error; a price above the balance is
    // refused without one.
    const Case cases[] = {
        {"a negative price at the maximum", INT_MAX, -1, false, INT_MAX},
        {"a negative price on an empty balance", 0, -5, false, 0},
        {"the lowest price of all", 10, INT_MIN, false, 10},
        {"a price on a negative balance", INT_MIN, INT_MAX, false, INT_MIN},
        {"the whole maximum", INT_MAX, INT_MAX, true, 0},
    };
    for (const Case& c : cases) {
        Global::money(c.balance);
        log.Clear();
        EXPECT_EQ(game().SpendMoney(c.price), c.taken) << c.what;
        EXPECT_EQ(Global::money(), c.after) << c.what;
        EXPECT_EQ(log.errors().size(), c.price < 0 ? 1u : 0u) << c.what;
    }
}

TEST_F(Credits, ABalanceNearTheLimitStaysAtTheLimit) {
    Global::money(INT_MAX - 2);
    auto& point = scene.CreateObject("crushed");
    game().EarnMoney(10, Ref<Transform>(point.transform()), 0.0f);
    scene.Tick(0.02f);
    EXPECT_EQ(Global::money(), INT_MAX);
}

TEST_F(Credits, SpendingTakesExactlyTheBalanceButNotMore) {
    Global::money(30);
    EXPECT_FALSE(game().SpendMoney(31));
    EXPECT_EQ(Global::money(), 30);
    EXPECT_TRUE(game().SpendMoney(30));
    EXPECT_EQ(Global::money(), 0);
    EXPECT_EQ(Text("money"), "$0");
}

TEST_F(Credits, MoneyPerSecondIsTheMeanOfTenSlots) {
    // One credit of 25 lands in one slot; the other nine hold 0: 25 / 10 shows as 2. The credit comes
    // after the first sample (taken at start), so the second sample holds it and the figure after it shows
    // it.
    auto& point = scene.CreateObject("crushed");
    game().EarnMoney(25, Ref<Transform>(point.transform()), 0.0f);
    RunFor(scene, 1.1f, 0.02f);
    EXPECT_EQ(Text("perSecond"), "$0");
    RunFor(scene, 1.0f, 0.02f);
    EXPECT_EQ(Text("perSecond"), "$2");
    // Once the clock comes round to that slot again, a new sample overwrites it.
    int frames = 0;
    // 13 s of frames is the cap, so a slot that is not overwritten fails the checks below instead
    // of looping forever.
    while (Text("perSecond") != "$0" && frames < 13 * 50) {
        scene.Tick(0.02f);
        ++frames;
    }
    // 400 frames are 8 s: the credit must stay in the mean for most of a turn of the ten slots,
    // not drop out early.
    EXPECT_GT(frames, 8 * 50);
    EXPECT_EQ(Text("perSecond"), "$0") << "the slot is overwritten when the clock comes round";
}

}  // namespace
}  // namespace crusher::test
