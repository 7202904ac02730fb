#pragma once
// Trigger enter/stay/exit, computed after each step from the touching pairs in Bullet's contact
// manifolds (only pairs where one side is a trigger). A pair is two colliders, so it survives its body
// being rebuilt; a collider switched off leaves its pairs silently, and enters again once it is back.

#include <cstdint>
#include <vector>

#include "core/Ref.h"

class btDispatcher;

namespace crusher {

class Collider;
class SceneObject;

class TriggerEvents {
  public:
    // Reads this step's touching pairs (and clears their contact points for the next step).
    void Collect(btDispatcher& dispatcher);
    // Delivers enter for new pairs, stay for lasting ones and exit for ended ones, in pair order, to the
    // behaviours of both colliders' objects and of the objects carrying their rigid bodies.
    void Deliver();
    // Drops every pair of `collider` without telling anyone: it was switched off or destroyed.
    void Forget(const Collider& collider);
    void Clear();

    enum class Kind { Enter, Stay, Exit };

  private:
    struct Pair {
        std::uint64_t first = 0, second = 0;  // collider serials, lower first
        Ref<Collider> a, b;
        std::uint32_t registrationA = 0, registrationB = 0;
    };
    struct Event {
        Kind kind;
        Pair pair;
    };

    static bool Live(const Ref<Collider>& collider, std::uint32_t registration);
    void Send(const Event& event);
    void SendTo(SceneObject& object, Collider& other, Kind kind, const Event& event);

    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
};

}  // namespace crusher
