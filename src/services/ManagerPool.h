#pragma once
// Recycles a fixed set of items instead of creating and destroying them. Items lie under one parent
// while active and another while shelved; at most concurrentActiveObjectCount are active: each request
// switches on the most recently shelved item and, once the limit is reached, shelves the oldest active
// one. Callers keep within the pool's limits (at least two items, one active at start).

#include <vector>

#include "core/TypeRegistry.h"
#include "frame/Singleton.h"

namespace crusher {

class ItemPool;

class ManagerPool : public Singleton<ManagerPool> {
  public:
    static constexpr const char* logTag = "ManagerPool";
    // How far along −x each item of a chain lies from the one before.
    static constexpr float kChainStep = 360.0f;

    ItemPool& GetNextPool();
    void OnPoolObjectTriggered();
    // Back to the first item active alone; the lists are rebuilt from the hierarchy.
    void SetDefaults();

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<ManagerPool>& type);

    std::vector<Ref<ItemPool>> activePool;
    std::vector<Ref<ItemPool>> deActivePool;
    std::vector<Ref<ItemPool>> pool;
    Ref<SceneObject> activePoolTransform;
    Ref<SceneObject> deActivePoolTransform;
    Ref<SceneObject> poolTranform;
    int concurrentActiveObjectCount = 2;
    int concurrentActiveObjectCounter = 1;
    Ref<ItemPool> latestActivatedItem;
    // Any key or button press asks for the next item (a demonstration scene's trigger).
    bool nextOnAnyKey = true;

  private:
    void Collect();
};

}  // namespace crusher
