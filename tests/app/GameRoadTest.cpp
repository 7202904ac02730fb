// The real scene, end to end: the road of one object, merges with objects inside and in flight, the pad
// holding arrivals during a merge, and a broken object paying once before its pieces pay.

#include "app/GameSceneFixture.h"
#include "core/Template.h"
#include "field/DeformCrusableObject.h"
#include "field/FracturedCrushableObject.h"
#include "frame/UtilScript.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "physics/RigidBody.h"
#include "tween/Tween.h"
#include "ui/UIRect.h"

namespace crusher::test {
namespace {

class GameRoad : public GameSceneTest {};

TEST_F(GameRoad, AnObjectRidesIsThrownIsCrushedAndIsPaid) {
    Start();
    Frame();
    EXPECT_EQ(Roster(), (std::vector<CrusherLevel>{CrusherLevel::Small}))
        << "a fresh profile starts with one Small";
    ASSERT_EQ(Crushables().size(), 1u) << "the first object spawns at once";
    Ref<CrushableObject> object(Crushables().front());
    const float spawnX = object->transform().position().x;

    ASSERT_TRUE(RunUntil([&] { return object->isLaunching; }, 15.0f)) << "the belt carries it to the pad";
    EXPECT_LT(object->transform().position().x, spawnX);
    EXPECT_EQ(object->currentCrusher.get(), manager().crushers.front().get());

    ASSERT_TRUE(RunUntil([&] { return object->isCrushing; }, 5.0f)) << "it lands in its crusher";
    EXPECT_FALSE(object->isLaunching);
    EXPECT_EQ(manager().crushers.front()->GetCrushableObjectCount(), 1);

    ASSERT_TRUE(RunUntil([&] { return Global::money() > 0; }, 5.0f)) << "the squeeze pays";
    EXPECT_EQ(statistics().credits, 1);
    // Squeezed ones go when their squeeze ends, broken ones ten seconds after the break.
    ASSERT_TRUE(RunUntil([&] { return !object; }, 11.0f)) << "and it is gone after the squeeze";
    for (const auto& listed : manager().crushers.front()->GetCurrentObjects()) {
        EXPECT_TRUE(listed) << "it left its crusher's list before it went";
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GameRoad, AMergeDestroysWhatIsInsideAndReaimsWhatIsInFlight) {
    PreferenceStore::SetString("crusherCompany", R"({"crusherDatas":[0,0]})");
    Global::money(100000);
    Start();
    Frame();
    ASSERT_EQ(Roster(), (std::vector<CrusherLevel>{CrusherLevel::Small, CrusherLevel::Small}));
    Ref<Crusher> a(manager().crushers[0].get()), b(manager().crushers[1].get());
    // Wait for a moment with something in a crusher and something in flight.
    ASSERT_TRUE(RunUntil(
        [&] {
            int flying = 0;
            for (CrushableObject* c : Crushables()) flying += c->isLaunching ? 1 : 0;
            return a->GetCrushableObjectCount() + b->GetCrushableObjectCount() > 0 && flying > 0;
        },
        60.0f));
    std::vector<Ref<CrushableObject>> inside, flying;
    for (const Crusher* crusher : {a.get(), b.get()}) {
        for (const auto& c : crusher->GetCurrentObjects()) inside.push_back(c);
    }
    for (CrushableObject* c : Crushables()) {
        if (c->isLaunching) flying.emplace_back(c);
    }
    const int before = Global::money();
    UIManager::Instance->OnMergeButtonClick();
    EXPECT_TRUE(manager().isMerging);
    EXPECT_EQ(Global::money(), before - 120) << "the Small merge price";
    Frame();
    for (const auto& c : inside) EXPECT_FALSE(c) << "objects inside merging crushers are destroyed";

    // The slide takes half a second; the new crusher is made when it ends.
    RunFor(0.45f);
    EXPECT_TRUE(manager().isMerging);
    ASSERT_TRUE(RunUntil([&] { return !manager().isMerging; }, 0.2f));
    EXPECT_EQ(Roster(), (std::vector<CrusherLevel>{CrusherLevel::Middle}));
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_FALSE(b->sceneObject().activeSelf());
    EXPECT_EQ(PreferenceStore::GetString("crusherCompany").value_or(""), R"({"crusherDatas":[1]})");
    for (const auto& c : flying) {
        if (!c || !c->isLaunching) continue;
        // Still on its way to the crusher it was aimed at, which is switched off now: never crushed there.
        EXPECT_TRUE(c->currentCrusher.get() == a.get() || c->currentCrusher.get() == b.get() ||
                    c->currentCrusher.get() == manager().crushers.front().get());
    }
    RunFor(10.0f);
    EXPECT_GT(statistics().credits, 0);
    EXPECT_EQ(statistics().merges, 1);
}

TEST_F(GameRoad, ThePadHoldsArrivalsDuringAMergeAndThrowsThemAfter) {
    Start();
    Frame();
    Ref<CrushableObject> object(Crushables().front());
    Ref<RigidBody> body(object->GetComponent<RigidBody>());
    ASSERT_TRUE(body);
    manager().isMerging = true;  // as while two crushers slide together
    ASSERT_TRUE(RunUntil([&] { return body->isKinematic(); }, 15.0f));
    RunFor(0.1f);  // a carry asked for in the step it arrived still lands
    const Vector3 held = object->transform().position();
    RunFor(1.0f);
    EXPECT_FALSE(object->isLaunching);
    EXPECT_NEAR(glm::distance(object->transform().position(), held), 0.0f, 1e-3f) << "held still on the pad";

    manager().isMerging = false;
    ConveyorBelt::Instance->launchPad->RetriggerPad();
    ASSERT_TRUE(RunUntil([&] { return object->isLaunching; }, 0.1f)) << "re-entered and thrown";
    EXPECT_FALSE(body->isKinematic());
    ASSERT_TRUE(RunUntil([&] { return object->isCrushing; }, 5.0f));
}

TEST_F(GameRoad, ABrokenObjectPaysAtOnceAndItsDeformingPiecesPayLater) {
    Start();
    Frame();
    Crusher& crusher = *manager().crushers.front();
    // Drop a crate straight into the crusher, aimed at it as the pad would.
    const TemplateRef crate = Resources::LoadTemplate("Crushables/Small/Crate");
    ASSERT_TRUE(crate);
    SceneObject& dropped = scene().Instantiate(*crate, crusher.landPoint->position(), IdentityRotation());
    auto* breaking = dropped.GetComponent<FracturedCrushableObject>();
    ASSERT_NE(breaking, nullptr);
    auto& broken = *breaking;
    broken.currentCrusher = Ref<Crusher>(crusher);
    int deforming = 0;
    for (const auto& piece : broken.fractures)
        deforming += piece->GetComponent<DeformCrusableObject>() ? 1 : 0;
    ASSERT_GT(deforming, 0);

    const int creditsBefore = statistics().credits;
    ASSERT_TRUE(RunUntil([&] { return broken.isCrushing; }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return statistics().credits > creditsBefore; }, 3.0f)) << "the break pays";
    EXPECT_EQ(statistics().piecesCrushed, deforming) << "each deforming piece is handed to the crusher";
    EXPECT_EQ(statistics().credits, creditsBefore + 1) << "once, at the break";
    ASSERT_TRUE(RunUntil([&] { return statistics().credits >= creditsBefore + 1 + deforming; }, 5.0f))
        << "then each deforming piece pays when its squeeze starts";
    Ref<SceneObject> whole(dropped);
    RunFor(10.5f);
    EXPECT_FALSE(whole) << "gone ten seconds after the break, pieces and all";
}

}  // namespace
}  // namespace crusher::test

namespace crusher::test {
namespace {

class GameTaps : public GameSceneTest {
  protected:
    void TearDown() override { Input::SetBackend(nullptr); }
    std::shared_ptr<ScriptedInput> input = ScriptedInput::Install();
};

TEST_F(GameTaps, ATapOnThePlayAreaBoostsTheGameAndATapOnAButtonPressesIt) {
    Start();
    Frame();
    input->Tap({540, 1200});  // the middle of the screen: only the play area is there
    RunFor(0.1f);
    EXPECT_GT(Time::timeScale(), 1.0f);
    RunFor(5.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the boost ends";

    // The income button, bottom left of the HUD, once it is affordable.
    Global::money(1000);
    UIManager::Instance->UpdateMoney();
    const UIRect* rect = UIManager::Instance->GetIncomeButton().GetComponent<UIRect>();
    ASSERT_NE(rect, nullptr);
    const Vector2 centre = rect->screenRect().center();
    input->Tap(centre);
    RunFor(0.1f);
    EXPECT_EQ(GameManager::Instance->incomeMultiplier.GetLevel(), LevelEnum::Level2);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the button took the tap, not the play area behind it";
}

}  // namespace
}  // namespace crusher::test

namespace crusher::test {
namespace {

class GameRestart : public GameSceneTest {};

TEST_F(GameRestart, RestartingReloadsTheSceneFromTheSavedState) {
    PreferenceStore::SetString("crusherCompany", R"({"crusherDatas":[1,0]})");
    Global::money(250);
    Start();
    Frame();
    ASSERT_EQ(Roster(), (std::vector<CrusherLevel>{CrusherLevel::Middle, CrusherLevel::Small}));
    manager().BuyCrusher();
    ASSERT_EQ(Roster().size(), 3u);
    UtilScript::RestartGame();
    Frame();  // the reload happens once this frame has ended
    EXPECT_EQ(host.reloadCount(), 1);
    Frame();
    EXPECT_EQ(Roster(),
              (std::vector<CrusherLevel>{CrusherLevel::Middle, CrusherLevel::Small, CrusherLevel::Small}));
    EXPECT_EQ(Global::money(), 250 - manager().crusherCost);
}

}  // namespace
}  // namespace crusher::test
