/*
 * Keeps items in three lists: `pool` for all under the pool's root, and `activePool` and
 * `deActivePool` for the children of the two parents. GetNextPool moves an item from the inactive
 * list to the active one and, once the limit is reached, retires the oldest. OnPoolObjectTriggered
 * builds on it to place the next item beside the latest, and SetDefaults returns to one active
 * item.
 */
#include "services/ManagerPool.h"

#include <stdexcept>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "frame/UtilScript.h"
#include "input/Input.h"
#include "services/ItemPool.h"

namespace crusher {

namespace {
// Every ItemPool under `root`, at any depth, in hierarchy order.
void CollectUnder(Transform& root, std::vector<Ref<ItemPool>>& out) {
    for (Transform* child : root.children()) {
        if (auto* item = child->GetComponent<ItemPool>()) out.emplace_back(item);
        CollectUnder(*child, out);
    }
}

void AppendChildren(const Ref<SceneObject>& parent, std::vector<Ref<ItemPool>>& out) {
    if (!parent) return;
    for (Transform* child : parent->transform().children()) {
        if (auto* item = child->GetComponent<ItemPool>()) out.emplace_back(item);
    }
}
}  // namespace

void ManagerPool::Start() {
    Collect();
}

// Appends to the lists, so they must be empty beforehand, as SetDefaults makes sure.
void ManagerPool::Collect() {
    if (poolTranform) CollectUnder(poolTranform->transform(), pool);
    AppendChildren(activePoolTransform, activePool);
    AppendChildren(deActivePoolTransform, deActivePool);
    latestActivatedItem = activePool.empty() ? Ref<ItemPool>() : activePool.front();
    concurrentActiveObjectCounter = 1;
    // At least one item has to stay spare: five items cap the limit at 4. An empty pool gives −1,
    // which the test for a positive limit in GetNextPool treats as no recycling.
    const int most = static_cast<int>(pool.size()) - 1;
    if (concurrentActiveObjectCount > most) concurrentActiveObjectCount = most;
}

void ManagerPool::Update() {
    if (nextOnAnyKey && Input::anyKeyDown()) GetNextPool();
}

ItemPool& ManagerPool::GetNextPool() {
    UtilScript::Log(logTag, "GetNextPool");
    // Not guarded by the pool, as documented, but an empty list must not be undefined behaviour.
    if (deActivePool.empty() || !deActivePool.back())
        throw std::logic_error("ManagerPool: no inactive item left");
    Ref<ItemPool> next = deActivePool.back();
    deActivePool.pop_back();
    activePool.push_back(next);
    // Activated first, then reparented with its world pose kept, so the random spot remains a
    // world position.
    next->OnActivated();
    next->transform().SetParent(&activePoolTransform->transform(), true);

    // With a limit of 3, the counter passes 1 and 2 without retiring. At 3 it is set back to 3, so
    // from then on each call retires one item for the one it adds.
    const int previous = concurrentActiveObjectCounter++;
    if (concurrentActiveObjectCount > 0 && previous % concurrentActiveObjectCount == 0) {
        concurrentActiveObjectCounter = concurrentActiveObjectCount;
        Ref<ItemPool> oldest = activePool.front();
        activePool.erase(activePool.begin());
        // Moved under the shelf first, so it rests at the shelf's origin rather than the active parent's.
        oldest->transform().SetParent(&deActivePoolTransform->transform(), true);
        oldest->OnDeActivated();
        // Items are taken from the back, so the one just retired is the next to be handed out.
        deActivePool.push_back(oldest);
    }
    latestActivatedItem = next;
    return *next;
}

void ManagerPool::OnPoolObjectTriggered() {
    UtilScript::Log(logTag, "OnPoolObjectTriggered");
    // Read before GetNextPool, which replaces `latestActivatedItem`. SetPosition then overrides
    // the random spot chosen on activation.
    const Vector3 p = latestActivatedItem->transform().position();
    GetNextPool().SetPosition(Vector3(p.x - kChainStep, p.y, p.z));
}

void ManagerPool::SetDefaults() {
    for (const Ref<ItemPool>& item : pool) item->sceneObject().SetActive(false);
    // The first item goes to the active parent and the rest to the inactive one, matching the
    // counter's start at 1.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Ref<SceneObject>& parent = i == 0 ? activePoolTransform : deActivePoolTransform;
        pool[i]->transform().SetParent(&parent->transform(), true);
    }
    if (!pool.empty()) pool.front()->sceneObject().SetActive(true);
    pool.clear();
    activePool.clear();
    deActivePool.clear();
    Collect();
}

void ManagerPool::Reflect(TypeBuilder<ManagerPool>& type) {
    type.Field("activePoolTransform", &ManagerPool::activePoolTransform)
        .Field("deActivePoolTransform", &ManagerPool::deActivePoolTransform)
        .Field("poolTranform", &ManagerPool::poolTranform)
        .Field("concurrentActiveObjectCount", &ManagerPool::concurrentActiveObjectCount)
        .Field("nextOnAnyKey", &ManagerPool::nextOnAnyKey)
        .Method("OnPoolObjectTriggered", &ManagerPool::OnPoolObjectTriggered)
        .Method("GetNextPool", [](ManagerPool& p) { p.GetNextPool(); })
        .Method("SetDefaults", &ManagerPool::SetDefaults);
}

}  // namespace crusher
