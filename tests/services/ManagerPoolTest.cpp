/*
 * Checks which of a fixed set of items ManagerPool keeps active, in what order it swaps them and
 * where it puts them. MakePool builds a root with an active and an inactive branch, hangs the
 * items under them, wires a manager to these objects and ticks once, so a test starts with both
 * lists filled. The tests then call the manager's methods directly and read its lists, counters
 * and transforms. List order matters: the front of activePool is the oldest item, and the back of
 * deActivePool is the next one used.
 */
#include "services/ManagerPool.h"

#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/Transform.h"
#include "frame/FrameFixture.h"
#include "physics/RigidBody.h"
#include "services/ItemPool.h"
#include "support/Expect.h"

namespace crusher {
namespace {

class ManagerPoolTest : public test::FrameTest {
  protected:
    // A pool of `count` items, the first active; the limit as given.
    ManagerPool& MakePool(int count, int limit = 2) {
        SceneObject& root = scene.CreateObject("Pool");
        SceneObject& active = scene.CreateObject("Active", &root.transform());
        SceneObject& inactive = scene.CreateObject("Inactive", &root.transform());
        // Moves the inactive branch away from the origin, so a shelved item's world position tells
        // which parent it hangs under.
        inactive.transform().position({0.0f, -50.0f, 0.0f});
        for (int i = 0; i < count; ++i) {
            SceneObject& item =
                scene.CreateObject("Item" + std::to_string(i), &(i == 0 ? active : inactive).transform());
            item.AddComponent<RigidBody>();
            item.AddComponent<ItemPool>();
            if (i > 0) item.SetActive(false);
            items.push_back(&item);
        }
        auto& manager = scene.CreateObject("Manager").AddComponent<ManagerPool>();
        // The references and the limit are assigned before the tick below, because the tests
        // expect the lists to be filled once it has run.
        manager.poolTranform = Ref<SceneObject>(&root);
        manager.activePoolTransform = Ref<SceneObject>(&active);
        manager.deActivePoolTransform = Ref<SceneObject>(&inactive);
        manager.concurrentActiveObjectCount = limit;
        manager.nextOnAnyKey = false;
        scene.Tick(0.01f);
        return manager;
    }
    // Keeps the list's order, so comparing the names checks the order as well as the contents.
    static std::vector<std::string> Names(const std::vector<Ref<ItemPool>>& list) {
        std::vector<std::string> out;
        for (const auto& item : list) out.push_back(item->sceneObject().name());
        return out;
    }
    std::vector<SceneObject*> items;
};

TEST_F(ManagerPoolTest, KeepsAtMostTheLimitActiveAndReusesTheLastShelved) {
    ManagerPool& pool = MakePool(3);
    EXPECT_EQ(Names(pool.activePool), std::vector<std::string>{"Item0"});
    EXPECT_EQ(Names(pool.deActivePool), (std::vector<std::string>{"Item1", "Item2"}));

    struct Step {
        std::string activated;
        std::vector<std::string> active;
        std::vector<std::string> inactive;
    };
    // The rows run on from one another. With a limit of 2, the first call finds one item active
    // and shelves nothing; the second takes Item1 and shelves Item0, the oldest; from then on the
    // item just shelved is the next to return.
    const Step steps[] = {
        {"Item2", {"Item0", "Item2"}, {"Item1"}},
        {"Item1", {"Item2", "Item1"}, {"Item0"}},
        {"Item0", {"Item1", "Item0"}, {"Item2"}},
        {"Item2", {"Item0", "Item2"}, {"Item1"}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(pool.GetNextPool().sceneObject().name(), step.activated);
        EXPECT_EQ(Names(pool.activePool), step.active);
        EXPECT_EQ(Names(pool.deActivePool), step.inactive);
        for (const auto& item : pool.activePool) {
            EXPECT_TRUE(item->sceneObject().activeSelf());
            EXPECT_EQ(item->transform().parent(), &pool.activePoolTransform->transform());
        }
        for (const auto& item : pool.deActivePool) {
            EXPECT_FALSE(item->sceneObject().activeSelf());
            EXPECT_EQ(item->transform().parent(), &pool.deActivePoolTransform->transform());
        }
    }
    EXPECT_EQ(pool.concurrentActiveObjectCounter, 2);
}

TEST_F(ManagerPoolTest, ALimitAboveThePoolLeavesOneItemInactive) {
    ManagerPool& pool = MakePool(4, 10);
    // Four items lower the limit from 10 to 3, so one is left to swap in.
    EXPECT_EQ(pool.concurrentActiveObjectCount, 3);
    std::vector<std::size_t> activeCounts;
    for (int call = 0; call < 5; ++call) {
        pool.GetNextPool();
        activeCounts.push_back(pool.activePool.size());
    }
    EXPECT_EQ(activeCounts, (std::vector<std::size_t>{2, 3, 3, 3, 3}));
}

TEST_F(ManagerPoolTest, AShelvedItemRestsAtItsParentsOriginStopped) {
    ManagerPool& pool = MakePool(3);
    // A fixed seed makes the random placement the same on each run.
    Random::InitState(7);
    ItemPool& first = *pool.activePool.front();
    first.GetComponent<RigidBody>()->velocity({1.0f, 2.0f, 3.0f});
    ItemPool& activated = pool.GetNextPool();
    const Vector3 at = activated.transform().position();
    EXPECT_TRUE(std::abs(at.x) <= 5.0f && std::abs(at.y) <= 2.0f && std::abs(at.z) <= 5.0f);
    // Item0 and the item just activated fill the limit of 2, so this call has to shelve one.
    pool.GetNextPool();  // the limit is reached: the oldest (the first) is shelved
    EXPECT_FALSE(first.sceneObject().activeSelf());
    test::ExpectNear(first.transform().localPosition(), Vector3(0.0f));
    // Local zero under the inactive branch is y = -50 in the world.
    test::ExpectNear(first.transform().position(), Vector3(0.0f, -50.0f, 0.0f));
    test::ExpectNear(first.GetComponent<RigidBody>()->velocity(), Vector3(0.0f));
}

TEST_F(ManagerPoolTest, ATriggeredItemLiesOneStepAlongMinusXFacingAwayFromTheOrigin) {
    ManagerPool& pool = MakePool(3);
    pool.latestActivatedItem->transform().position({10.0f, 1.0f, -2.0f});
    pool.OnPoolObjectTriggered();
    const Transform& placed = pool.latestActivatedItem->transform();
    test::ExpectNear(placed.position(), Vector3(10.0f - 360.0f, 1.0f, -2.0f));
    // The item now sits at x = -350, and a forward vector equal to its normalized position points
    // away from the origin.
    test::ExpectNear(placed.forward(), glm::normalize(placed.position()), 1e-4f);
}

TEST_F(ManagerPoolTest, SetDefaultsLeavesTheFirstItemActiveAlone) {
    ManagerPool& pool = MakePool(3);
    // Two calls leave Item2 and Item1 active and Item0 shelved, so SetDefaults has to bring Item0
    // back and restore the original order.
    pool.GetNextPool();
    pool.GetNextPool();
    pool.SetDefaults();
    EXPECT_EQ(Names(pool.activePool), std::vector<std::string>{"Item0"});
    EXPECT_EQ(Names(pool.deActivePool), (std::vector<std::string>{"Item1", "Item2"}));
    EXPECT_EQ(pool.pool.size(), 3u);
    EXPECT_EQ(pool.concurrentActiveObjectCounter, 1);
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf() || items[2]->activeSelf());
}

}  // namespace
}  // namespace crusher
