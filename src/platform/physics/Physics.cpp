/*
 * Forwards the static calls to the physics world of the current scene and does the work of ray
 * casts itself. A cast first syncs transforms, then lets Bullet report hits to a RayCollector,
 * which maps them to colliders through their CollisionTag, and last sorts them and drops repeats.
 * Queries accept that there is no world, while the settings go through CurrentWorldMade, which
 * needs a current scene.
 */
#include "physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Scene.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/ColliderSlot.h"
#include "physics/CollisionTag.h"
#include "physics/PhysicsWorld.h"

namespace crusher {

namespace {
PhysicsWorld* CurrentWorld() {
    Scene* scene = Scene::CurrentOrNull();
    return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& CurrentWorldMade() {
    return Scene::Current().GetSystem<PhysicsWorld>();
}

// For DefaultRaycastLayers, which is -5, layer 2 gives -5 >> 2 = -2 with bit 0 clear, so it is
// left out; layer 3 gives -1 and is let in.
bool InMask(const Collider& collider, int layerMask) {
    return (layerMask >> collider.sceneObject().layer()) & 1;
}

struct Candidate {
    btScalar fraction;
    btVector3 normal;
    Collider* collider;
};

// Gathers the hits Bullet reports, mapped back to colliders and filtered by layer and trigger flag.
class RayCollector final : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(int layerMask, bool hitTriggers, bool all)
        : layerMask_(layerMask), hitTriggers_(hitTriggers), all_(all) {
        // Affects triangle surfaces only; convex shapes are tested without it.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Cheap rejection before the exact test; objects without a tag are never hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const CollisionTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!tag || (tag->isTrigger && !hitTriggers_)) return false;
        // A compound body is filtered per child, when it is hit.
        return !tag->collider || InMask(*tag->collider, layerMask_);
    }

    // The returned fraction tells Bullet how far along the ray hits still matter. Rejected hits
    // return it unchanged, so they do not hide colliders behind them. With all_ it stays at its
    // initial 1, and otherwise it shrinks to each accepted hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const CollisionTag* tag = TagOf(result.m_collisionObject);
        // For a compound, Bullet passes the child index in m_triangleIndex. Without shape info the
        // -1 still resolves when the object has one collider or a single child.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = tag ? tag->ColliderAt(child) : nullptr;
        // A ray that starts inside a collider does not hit it.
        if (!collider || !InMask(*collider, layerMask_) || result.m_hitFraction <= 0)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits.push_back({result.m_hitFraction, normal, collider});
        if (!all_) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    std::vector<Candidate> hits;

  private:
    int layerMask_;
    bool hitTriggers_;
    bool all_;
};

}  // namespace

// Shared by Raycast and RaycastAll; with all false the result holds at most one hit.
std::vector<RaycastHit> Physics::Cast(const Ray& ray, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers, bool all) {
    PhysicsWorld* world = CurrentWorld();
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is turned away too; a zero direction could not be
    // normalised below.
    if (!world || !(length > 1e-12f) || !(maxDistance > 0.0f)) return {};
    // Must come before the world box is read and the ray is cast, or both would use old poses.
    world->SyncTransforms();
    btDiscreteDynamicsWorld& bullet = world->bulletWorld();

    // A ray reaching past everything in the world ends at its far edge, which keeps fractions precise.
    btVector3 lo, hi;
    bullet.getBroadphase()->getBroadphaseAabb(lo, hi);
    const btVector3 origin = ToBullet(ray.origin);
    // The farthest corner of the world box bounds any useful ray length. If it is 50 units away
    // and maxDistance is Infinity, distance becomes 51 and a hit at fraction 0.5 lies at 25.5.
    // Without this limit an infinite maxDistance would give an end point that is not finite.
    btScalar reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                          (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, (p - origin).length());
    }
    const float distance = std::min(maxDistance, static_cast<float>(reach) + 1.0f);
    const Vector3 direction = ray.direction / length;
    const btVector3 to = ToBullet(ray.origin + direction * distance);

    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && world->queriesHitTriggers());
    RayCollector collector(layerMask, hitTriggers, all);
    bullet.rayTest(origin, to, collector);

    auto& hits = collector.hits;
    // Hits at equal distance go by registration order, so the result does not depend on the order
    // in which Bullet reports them.
    std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->slot_->serial < b.collider->slot_->serial;
    });
    std::vector<RaycastHit> out;
    for (const Candidate& candidate : hits) {
        // A concave mesh can be crossed more than once: its nearest hit stands for it.
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& h) { return h.collider == candidate.collider; })) {
            continue;
        }
        RaycastHit hit;
        // Fractions refer to the shortened ray, so they scale by distance and not by maxDistance.
        hit.distance = candidate.fraction * distance;
        hit.point = ray.origin + direction * hit.distance;
        hit.normal = glm::normalize(ToVector3(candidate.normal));
        hit.collider = Ref<Collider>(candidate.collider);
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

// Leaves hit untouched when it returns false.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = Cast(ray, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(ray, maxDistance, layerMask, triggers, true);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CurrentWorldMade().IgnoreLayerCollision(layerA, layerB, ignore);
}

// With no world yet, this gives the answer of a fresh one, where every layer collides, but still
// checks the range so that bad layers throw either way.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (const PhysicsWorld* world = CurrentWorld()) return world->GetIgnoreLayerCollision(layerA, layerB);
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        throw std::out_of_range("GetIgnoreLayerCollision: a layer is a number from 0 to 31");
    }
    return false;
}

Vector3 Physics::gravity() {
    return CurrentWorldMade().gravity();
}

void Physics::gravity(const Vector3& value) {
    CurrentWorldMade().gravity(value);
}

bool Physics::queriesHitTriggers() {
    return CurrentWorldMade().queriesHitTriggers();
}

void Physics::queriesHitTriggers(bool value) {
    CurrentWorldMade().queriesHitTriggers(value);
}

// Does nothing without a world, since there is then no physics state to update.
void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld()) world->SyncTransforms();
}

}  // namespace crusher
