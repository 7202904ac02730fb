/*
 * Follows a merge from the press to its end. Merge picks the pair, takes the price and saves the
 * merged roster at once; then the first crusher slides onto the second for half a second while
 * isMerging holds off purchases. At the end both are switched off, a new crusher of the next level
 * joins the roster, and flights aimed at the old pair are redirected. The roster in play thus
 * changes later than the saved record, and a test must run frames to see it. A failed replacement
 * gives back the price and the pair.
 */
#include <ostream>
#include <string>
#include <vector>

#include "economy/UIManager.h"
#include "field/DeformCrusableObject.h"
#include "field/FieldFixture.h"
#include "physics/RigidBody.h"
#include "render/ParticleEffect.h"
#include "ui/Button.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;
using Levels = std::vector<CrusherLevel>;

class Merging : public FieldTest {
  protected:
    // Starts with the roster, enough money for any merge, and starts the merge.
    void MergeFrom(const Levels& roster) {
        StartWith(roster);
        Global::money(1000);
        manager().Merge();
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(manager().isMerging);
    }
};

TEST_F(Merging, CheckMergeableReportsThePriceOfThePairAPressWouldMerge) {
    StartWith({});
    // The price comes from the level of the pair: 200 for Middle, 50 for Small. XL is the top
    // level, so an XL pair is passed over for a Small one and by itself gives no merge, reported
    // as -1.
    const std::pair<Levels, int> cases[] = {
        {{Middle, Middle, Small, Small}, 200},
        {{Middle, Middle}, 200},
        {{XL, XL, Small, Small}, 50},
        {{XL, XL, Small}, -1},
        {{XL, Middle, Small}, -1},
        {{}, -1},
    };
    for (const auto& [roster, price] : cases) {
        manager().crushers.clear();
        for (CrusherLevel level : roster) manager().crushers.emplace_back(MakeCrusher(level));
        // An odd starting value shows that the price is written even when the answer is no.
        int cost = 12345;
        EXPECT_EQ(manager().CheckMergeable(cost), price >= 0) << roster.size() << " crushers";
        EXPECT_EQ(cost, price) << roster.size() << " crushers";
    }
}

struct MergeCase {
    const char* name;
    Levels roster;
    int money;
    int charged;  // 0: nothing happens
    Levels after;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class MergeChoice : public FieldTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeChoice, MergesTheFirstPairOfTheHighestLevelThatCanBePaid) {
    const MergeCase& c = GetParam();
    StartWith(c.roster);
    Global::money(c.money);
    const Levels before = RosterLevels();
    manager().Merge();
    EXPECT_EQ(manager().isMerging, c.charged > 0);
    EXPECT_EQ(Global::money(), c.money - c.charged);
    EXPECT_EQ(RosterLevels(), before) << "the roster changes only when the slide ends";
    Run(0.6f);
    EXPECT_FALSE(manager().isMerging);
    EXPECT_EQ(RosterLevels(), c.after);
    EXPECT_EQ(Global::money(), c.money - c.charged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeChoice,
    ::testing::Values(
        MergeCase{"HigherPairFirst", {Middle, Middle, Small, Small}, 1000, 200, {XL, Small, Small}},
        // The balance covers the Small price but not the Middle one a press would charge.
        MergeCase{"HigherPairUnpaid", {Middle, Middle, Small, Small}, 100, 0, {Middle, Middle, Small, Small}},
        MergeCase{"XLNeverMerges", {XL, XL, Small, Small}, 1000, 50, {XL, XL, Middle}},
        MergeCase{"NoPair", {XL, XL, Small}, 1000, 0, {XL, XL, Small}}),
    [](const ::testing::TestParamInfo<MergeCase>& c) { return std::string(c.param.name); });

TEST_F(Merging, ThePriceAndTheMergedRosterAreSavedTogetherAtThePress) {
    MergeFrom({Middle, Small, Small});
    // A kill now, during the slide, finds the merge paid and saved; its end saves the same record.
    EXPECT_EQ(Global::money(), 950);
    // The record lists levels as numbers, Small 0, Middle 1, XL 2: here the Middle that stays and
    // the one made from the two Smalls.
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[1,1]})");
    Run(0.6f);
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[1,1]})");
    EXPECT_EQ(RosterLevels(), (Levels{Middle, Middle}));
}

TEST_F(Merging, AMergeTheSavedGameCannotTakeIsRefused) {
    StartWith({Small, Small});
    // With enough money in hand, the refused write is what keeps the merge from starting; balance,
    // roster and record must stay as they were.
    Global::money(1000);
    PreferenceStore::RefuseWritesForTests(true);
    manager().Merge();
    PreferenceStore::RefuseWritesForTests(false);
    EXPECT_FALSE(manager().isMerging);
    EXPECT_EQ(Global::money(), 1000);
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[0,0]})");
    Run(0.6f);
    EXPECT_EQ(RosterLevels(), (Levels{Small, Small}));
}

TEST_F(Merging, APressChargesThePriceTheButtonShowedAndSwitchesItOffUntilTheEnd) {
    // The button names the Middle pair at 200, so 450 leaves 250, enough for the 50 of the Small
    // pair once the slide is over.
    StartWith({Middle, Middle, Small, Small});
    Global::money(450);
    UIManager::Instance->UpdateMoney();
    const Button& button = *UIManager::Instance->GetMergeButton().button;
    ASSERT_TRUE(button.interactable());
    int shown = 0;
    ASSERT_TRUE(manager().CheckMergeable(shown));
    UIManager::Instance->OnMergeButtonClick();
    EXPECT_EQ(Global::money(), 450 - shown);
    ASSERT_TRUE(manager().isMerging);
    EXPECT_FALSE(button.interactable()) << "no press merges while the slide runs";
    Run(0.6f);
    EXPECT_FALSE(manager().isMerging);
    EXPECT_EQ(RosterLevels(), (Levels{XL, Small, Small}));
    EXPECT_TRUE(button.interactable()) << "the Small pair, $50 of the $250 left";
}

TEST_F(Merging, TheRecordIsSavedBeforeTheSortSoTheNewCrusherComesLast) {
    MergeFrom({Middle, Middle, Small});
    Run(0.6f);
    // The pair is taken out and the XL put at the end, giving Small, XL; sorting then puts XL
    // first in play. The saved order may therefore differ from the roster's.
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[0,2]})");
    EXPECT_EQ(RosterLevels(), (Levels{XL, Small}));
}

TEST_F(Merging, TheFirstCrusherSlidesOntoTheSecondAndANewOneTakesTheirPlace) {
    MergeFrom({Middle, Small, Small});
    Ref<Crusher> older(crusher(0));
    Ref<Crusher> a(crusher(1));
    Ref<Crusher> b(crusher(2));
    const Vector3 from = a->transform().position();
    const Vector3 to = b->transform().position();

    Run(0.3f);
    // The exponential ease-in has covered 2^(10 (0.6 - 1)) = 1/16 of the way after 60 % of the time.
    EXPECT_NEAR(glm::distance(a->transform().position(), from) / glm::distance(from, to), 0.0625f, 0.002f);
    EXPECT_EQ(manager().crushers.size(), 3u);
    Global::money(0);
    manager().BuyCrusher();
    EXPECT_EQ(manager().crushers.size(), 3u) << "no purchase while merging";

    // Together with the 0.3 s above this makes the full 0.5 s slide; the loop then waits out a
    // last frame that rounding may add.
    Run(0.2f);
    while (manager().isMerging) scene.Tick(kFrame);
    // Both old crushers are switched off rather than destroyed, so their references still work
    // here and a failed merge can bring them back.
    EXPECT_TRUE(Near(a->transform().position(), to));
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_FALSE(b->sceneObject().activeSelf());
    ASSERT_EQ(RosterLevels(), (Levels{Middle, Middle}));
    EXPECT_EQ(manager().crushers[0], older) << "the older Middle first";
    Crusher& made = crusher(1);
    EXPECT_TRUE(made.levelUpFX->isPlaying());
    EXPECT_EQ(manager().crusherLayout[0][1].get(), &made);
    EXPECT_FALSE(CrusherManager::Contain(manager().crusherLayout, *a));
    EXPECT_FALSE(CrusherManager::Contain(manager().crusherLayout, *b));
    ASSERT_EQ(group().members().size(), 2u);
    for (const auto& member : group().members()) EXPECT_FLOAT_EQ(member.radius, 0.55f);
}

TEST_F(Merging, ObjectsInsideEitherCrusherAreDestroyedAndNeverPaid) {
    StartWith({Small, Small});
    // 50 is exactly the price of the Small merge, so a later balance above 0 would have to come
    // from the two objects.
    Global::money(50);
    auto& inFirst = Make<DeformCrusableObject>("Squeezable", {0.0f, 5.0f, 0.0f});
    auto& inSecond = Make<DeformCrusableObject>("Squeezable", {0.0f, 7.0f, 0.0f});
    inFirst.StartCrush(crusher(0));
    inSecond.StartCrush(crusher(1));
    Ref<SceneObject> first(inFirst.sceneObject());
    Ref<SceneObject> second(inSecond.sceneObject());

    manager().Merge();
    ASSERT_EQ(Global::money(), 0);
    scene.Tick(kFrame);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // 5 s outlasts the crush delay of at most 1.5 s, so a crush still pending would have run by
    // now.
    Run(5.0f);
    EXPECT_EQ(Global::money(), 0);
    EXPECT_EQ(statistics().credits, 0);
}

struct RedirectCase {
    const char* name;
    Levels suitable;
    CrusherLevel expected;
};
void PrintTo(const RedirectCase& c, std::ostream* out) {
    *out << c.name;
}

class MergedTarget : public Merging, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(MergedTarget, AFlightAimedAtAMergedCrusherGoesToALiveOne) {
    // The first two Smalls become a Middle and the third Small stays, so both levels have a live
    // crusher to choose from when the flight loses its target.
    MergeFrom({Small, Small, Small});
    Ref<Crusher> a(crusher(0));
    auto& flying = Make("Plain", {3.0f, 2.0f, 0.0f});
    Need<RigidBody>(flying).useGravity(false);
    flying.suitableCrushers = GetParam().suitable;
    flying.isLaunching = true;
    flying.currentCrusher = a;

    while (manager().isMerging) scene.Tick(kFrame);
    ASSERT_TRUE(flying.currentCrusher);
    EXPECT_NE(flying.currentCrusher, a);
    EXPECT_TRUE(flying.currentCrusher->sceneObject().activeInHierarchy());
    EXPECT_EQ(flying.currentCrusher->GetCrusherLevel(), GetParam().expected);
    const Vector3 land = flying.currentCrusher->landPoint->position();
    EXPECT_TRUE(flying.isLaunching) << "re-aimed, under way";
    Run(0.52f);
    EXPECT_TRUE(Near(flying.transform().position(), land));
    EXPECT_FALSE(flying.isLaunching);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedTarget,
                         ::testing::Values(RedirectCase{"TheMergesResult", {Small, Middle}, Middle},
                                           RedirectCase{"ACrusherOfItsLevel", {Small}, Small}),
                         [](const ::testing::TestParamInfo<RedirectCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(Merging, AFailedReplacementGivesBackThePairAndThePrice) {
    MergeFrom({Small, Small});
    ASSERT_EQ(Global::money(), 950);
    const Vector3 home = crusher(0).transform().position();
    // The template goes after the price is paid and the record saved, so the failure comes at the
    // end of the slide, when the Middle is to be made, and both have to be undone.
    manager().crusherTemplates.erase(Middle);
    Run(0.6f);
    EXPECT_TRUE(log.Contains("CrusherManager.crusherTemplates has no entry for the crusher level Middle"));
    EXPECT_FALSE(manager().isMerging) << "purchases and merges go on";
    ASSERT_EQ(RosterLevels(), (Levels{Small, Small}));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(crusher(i).sceneObject().activeInHierarchy()) << i;
        EXPECT_TRUE(CrusherManager::Contain(manager().crusherLayout, crusher(i))) << i;
    }
    EXPECT_TRUE(Near(crusher(0).transform().position(), home)) << "laid out again where it stood";
    EXPECT_EQ(Global::money(), 1000);
    // The record written at the press held one Middle; it must be set back to two Smalls.
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[0,0]})");
    int cost = 0;
    EXPECT_TRUE(manager().CheckMergeable(cost));
    manager().BuyCrusher();
    EXPECT_EQ(manager().crushers.size(), 3u);
}

}  // namespace
}  // namespace crusher::test
