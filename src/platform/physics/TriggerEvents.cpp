#include "physics/TriggerEvents.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <tuple>

#include "core/Scene.h"
#include "physics/Collider.h"
#include "physics/ColliderSlot.h"
#include "physics/CollisionTag.h"
#include "physics/RigidBody.h"

namespace crusher {

namespace {
// Shapes closer than this count as touching, so a body resting on a trigger does not flicker in and out.
constexpr btScalar kTouchDistance = 0.01f;

bool Listens(const Behaviour& behaviour, TriggerEvents::Kind kind) {
    switch (kind) {
        case TriggerEvents::Kind::Enter:
            return behaviour.wantsTriggerEnter();
        case TriggerEvents::Kind::Stay:
            return behaviour.wantsTriggerStay();
        case TriggerEvents::Kind::Exit:
            return behaviour.wantsTriggerExit();
    }
    return false;
}

bool Before(std::uint64_t first0, std::uint64_t second0, std::uint64_t first1, std::uint64_t second1) {
    return std::tie(first0, second0) < std::tie(first1, second1);
}
}  // namespace

void TriggerEvents::Collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Every trigger object has no contact response; the flag is at hand where the tag is not.
        constexpr int kTrigger = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!((manifold->getBody0()->getCollisionFlags() | manifold->getBody1()->getCollisionFlags()) &
              kTrigger)) {
            continue;
        }
        const CollisionTag* a = TagOf(manifold->getBody0());
        const CollisionTag* b = TagOf(manifold->getBody1());
        if (!a || !b || !(a->isTrigger || b->isTrigger)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            // On a compound body the point's index names the child collider it touched.
            Collider* first = a->ColliderAt(point.m_index0);
            Collider* second = b->ColliderAt(point.m_index1);
            if (!first || !second || first == second) continue;
            if (second->slot_->serial < first->slot_->serial) std::swap(first, second);
            current_.push_back({first->slot_->serial, second->slot_->serial, Ref<Collider>(first),
                                Ref<Collider>(second), first->slot_->registration,
                                second->slot_->registration});
            if (a->collider && b->collider) break;  // one collider each side: one pair
        }
        // Nothing pushes a trigger's contacts apart, so Bullet would keep a point from where a body came
        // in for as long as it moves on deeper; the next step finds the touching points afresh.
        manifold->clearManifold();
    }
    std::sort(current_.begin(), current_.end(),
              [](const Pair& x, const Pair& y) { return Before(x.first, x.second, y.first, y.second); });
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Pair& x, const Pair& y) { return x.first == y.first && x.second == y.second; }),
        current_.end());
}

void TriggerEvents::Deliver() {
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && Before(previous_[i].first, previous_[i].second,
                                                                    current_[j].first, current_[j].second))) {
            events_.push_back({Kind::Exit, previous_[i++]});
        } else if (i == previous_.size() ||
                   Before(current_[j].first, current_[j].second, previous_[i].first, previous_[i].second)) {
            events_.push_back({Kind::Enter, current_[j++]});
        } else {
            events_.push_back({Kind::Stay, current_[j++]});
            ++i;
        }
    }
    // From here on a collider switched off by a callback leaves `previous_`, and enters afresh later.
    previous_.swap(current_);
    for (const Event& event : events_) Send(event);
}

void TriggerEvents::Forget(const Collider& collider) {
    const std::uint64_t serial = collider.slot_->serial;
    std::erase_if(previous_, [&](const Pair& pair) { return pair.first == serial || pair.second == serial; });
}

void TriggerEvents::Clear() {
    previous_.clear();
    current_.clear();
    events_.clear();
}

bool TriggerEvents::Live(const Ref<Collider>& collider, std::uint32_t registration) {
    const Collider* target = collider.get();
    return target && target->slot_->world && target->slot_->registration == registration;
}

void TriggerEvents::Send(const Event& event) {
    const Pair& pair = event.pair;
    for (int side = 0; side < 2; ++side) {
        if (!Live(pair.a, pair.registrationA) || !Live(pair.b, pair.registrationB)) return;
        Collider& self = side == 0 ? *pair.a : *pair.b;
        Collider& other = side == 0 ? *pair.b : *pair.a;
        SceneObject& object = self.sceneObject();
        SendTo(object, other, event.kind, event);
        // The object carrying the rigid body hears about its colliders below it too.
        if (!Live(pair.a, pair.registrationA) || !Live(pair.b, pair.registrationB)) return;
        if (RigidBody* body = self.slot_->owner; body && &body->sceneObject() != &object) {
            SendTo(body->sceneObject(), other, event.kind, event);
        }
    }
}

void TriggerEvents::SendTo(SceneObject& object, Collider& other, Kind kind, const Event& event) {
    // Only the object's behaviours that listen for this kind of event. By index: a callback may add
    // components to the object.
    const auto& behaviours = object.behaviours();
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* behaviour = behaviours[i];
        if (!behaviour->isActiveAndEnabled() || !Listens(*behaviour, kind)) continue;
        Scene::Guarded([&] {
            switch (kind) {
                case Kind::Enter:
                    behaviour->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    behaviour->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    behaviour->OnTriggerExit(other);
                    break;
            }
        });
        if (!Live(event.pair.a, event.pair.registrationA) || !Live(event.pair.b, event.pair.registrationB))
            return;
    }
}

}  // namespace crusher
