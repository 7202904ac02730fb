/*
 * Enters each service behaviour in the type registry under a name equal to its class name, with
 * Behaviour as its base.
 */
#include "services/ServiceTypes.h"

#include "core/TypeRegistry.h"
#include "services/ItemPool.h"
#include "services/ManagerAds.h"
#include "services/ManagerAnalytics.h"
#include "services/ManagerOneSignal.h"
#include "services/ManagerPool.h"
#include "services/ManagerSound.h"
#include "services/ManagerSwipe.h"
#include "services/SoundEffects.h"

namespace crusher {

void RegisterServiceTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<ManagerAds, Behaviour>("ManagerAds");
    registry.Register<ManagerAnalytics, Behaviour>("ManagerAnalytics");
    registry.Register<ManagerOneSignal, Behaviour>("ManagerOneSignal");
    // ManagerSound and ManagerPool derive from Singleton, yet they are registered with Behaviour
    // as their base like the others.
    registry.Register<ManagerSound, Behaviour>("ManagerSound");
    registry.Register<ManagerSwipe, Behaviour>("ManagerSwipe");
    registry.Register<ManagerPool, Behaviour>("ManagerPool");
    registry.Register<ItemPool, Behaviour>("ItemPool");
    registry.Register<SoundEffects, Behaviour>("SoundEffects");
}

}  // namespace crusher
