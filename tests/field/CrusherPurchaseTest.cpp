/*
 * Buying a crusher is checked from several sides: when a purchase goes through, what it changes in
 * the scene, and that a failed one leaves nothing behind. A test first brings up the field with a
 * known roster, then sets the money, calls BuyCrusher on the manager, and looks at the roster, the
 * balance or the saved record. These have to move together, so a refusal shows in their staying as
 * they were.
 */
#include <string>
#include <vector>

#include "field/FieldFixture.h"
#include "physics/RigidBody.h"
#include "ui/TextLabel.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

struct PurchaseCase {
    const char* name;
    int money;
    bool merging;
    int smallCrushers;  // in the roster before the purchase (the fixture's limit is 3)
    bool bought;
    int moneyAfter;
};

// GoogleTest finds this overload through the namespace of PurchaseCase, so the two must stay in
// the same namespace.
void PrintTo(const PurchaseCase& c, std::ostream* out) {
    *out << c.name;
}

class Purchase : public FieldTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, BuysASmallCrusherOnlyWhenIdleAndPaid) {
    const PurchaseCase& c = GetParam();
    StartWith(std::vector<CrusherLevel>(static_cast<std::size_t>(c.smallCrushers), Small));
    Global::money(c.money);
    manager().isMerging = c.merging;
    // Read after start-up, so a refused purchase is compared with what start-up itself left in the
    // store.
    const std::string recordBefore = StoredRecord();

    manager().BuyCrusher();

    const std::size_t expected = static_cast<std::size_t>(c.smallCrushers) + (c.bought ? 1u : 0u);
    EXPECT_EQ(manager().crushers.size(), expected);
    EXPECT_EQ(Global::money(), c.moneyAfter);
    if (c.bought) {
        EXPECT_EQ(StoredRecord(), CrusherCompany{RosterLevels()}.ToJson());
        EXPECT_EQ(Get<TextLabel>("Money").text(), "$" + std::to_string(c.moneyAfter));
    } else {
        EXPECT_EQ(StoredRecord(), recordBefore) << "a refused purchase saves nothing";
    }
}

// A crusher costs 30: a balance of 30 buys one and leaves 0, while 29 is refused and stays 29. A
// merge in progress refuses even with 100 in hand. A roster already at the limit of 3 still grows
// to 4, so that limit does not block a purchase.
INSTANTIATE_TEST_SUITE_P(Cases, Purchase,
                         ::testing::Values(PurchaseCase{"ExactBalance", 30, false, 1, true, 0},
                                           PurchaseCase{"OneShort", 29, false, 1, false, 29},
                                           PurchaseCase{"DuringAMerge", 100, true, 1, false, 100},
                                           PurchaseCase{"AtTheLimit", 30, false, 3, true, 0}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& c) {
                             return std::string(c.param.name);
                         });

class PurchaseEffects : public FieldTest {};

TEST_F(PurchaseEffects, TheNewCrusherIsSortedLaidOutSavedAndFlightsAreReAimed) {
    StartWith({Middle});
    Global::money(100);
    auto& flying = Make("Plain", {3.0f, 2.0f, 0.0f});
    // With gravity off, only the flight can move this object, so its end position proves the new
    // aim.
    Need<RigidBody>(flying).useGravity(false);
    flying.isLaunching = true;
    flying.currentCrusher = Ref<Crusher>(crusher(0));
    auto& resting = Make("Plain", {4.0f, 2.0f, 0.0f});
    Need<RigidBody>(resting).isKinematic(true);

    manager().BuyCrusher();

    EXPECT_EQ(RosterLevels(), (std::vector<CrusherLevel>{Middle, Small}));
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[1,0]})");
    EXPECT_TRUE(Near(crusher(1).transform().position(), {1.2f, 0.0f, 2.9f})) << "laid out at once";
    EXPECT_EQ(group().members().size(), 2u);
    // The Middle moved back to make room; the flight follows its land point there, in half a launch.
    const Vector3 land = crusher(0).landPoint->position();
    Run(0.52f);
    EXPECT_TRUE(Near(flying.transform().position(), land));
    EXPECT_FALSE(flying.isLaunching);
    EXPECT_TRUE(Near(resting.transform().position(), {4.0f, 2.0f, 0.0f})) << "only objects in flight";
}

TEST_F(PurchaseEffects, NothingIsBoughtBeforeTheSavedRosterIsRebuilt) {
    StartWith({Middle, Small});
    // A second field whose start-up has not run yet: its roster is still empty.
    Global::money(100);
    CrusherManager* early =
        scene.Instantiate(*Resources::LoadTemplate("Field/Field")).GetComponentInChildren<CrusherManager>();
    ASSERT_NE(early, nullptr);
    // Nothing has run since the second field was instantiated. If either call went ahead, it would
    // save from an empty roster and overwrite the stored [1,0].
    early->BuyCrusher();
    early->Merge();
    EXPECT_EQ(Global::money(), 100);
    EXPECT_TRUE(early->crushers.empty());
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[1,0]})");
}

TEST_F(PurchaseEffects, ACrusherTheSavedGameCannotTakeIsNeitherPaidNorKept) {
    StartWith({Middle});
    Global::money(100);
    const std::size_t objects = scene.objectCount();
    PreferenceStore::RefuseWritesForTests(true);
    manager().BuyCrusher();
    PreferenceStore::RefuseWritesForTests(false);
    EXPECT_EQ(Global::money(), 100);
    EXPECT_EQ(RosterLevels(), std::vector<CrusherLevel>{Middle});
    EXPECT_EQ(StoredRecord(), R"({"crusherDatas":[1]})");
    // The object count is compared only after a short run, so the destruction may be deferred past
    // the call itself.
    Run(0.02f);
    EXPECT_EQ(scene.objectCount(), objects) << "the crusher made for the purchase is gone";
    EXPECT_TRUE(log.Contains("the purchase of $30 is refused"));
}

}  // namespace
}  // namespace crusher::test
