/*
 * Steps the listed effects by the scene clock's deltaTime, then drops those that are gone or no
 * longer alive; Add skips an effect already listed, so playing it again does not advance it twice
 * a frame.
 */
#include "render/ParticleSimulation.h"

#include <algorithm>

#include "core/Scene.h"
#include "render/ParticleEffect.h"

namespace crusher {

void ParticleSimulation::Add(ParticleEffect& effect) {
    const Ref<ParticleEffect> ref(effect);
    if (std::find(active_.begin(), active_.end(), ref) == active_.end()) active_.push_back(ref);
}

void ParticleSimulation::OnLateUpdate() {
    const float seconds = scene_.clock().deltaTime;
    for (const Ref<ParticleEffect>& ref : active_) {
        if (ParticleEffect* effect = ref.get()) effect->Simulate(seconds);
    }
    std::erase_if(active_, [](const Ref<ParticleEffect>& ref) {
        const ParticleEffect* effect = ref.get();
        return !effect || !effect->isAlive();
    });
}

}  // namespace crusher
