/*
 * Runs one effect's particles on the CPU. Play and Emit spawn particles and enlist the effect with
 * ParticleSimulation, which then calls Simulate once a frame. Simulate moves and expires particles
 * before emitting, so the dead free their places under maxParticles_ and new ones start the frame
 * at age 0. An effect that neither plays nor holds particles is dropped from that list, so code
 * that spawns outside Simulate must enlist it again.
 */
#include "render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "render/ParticleSimulation.h"
#include "render/RenderRegistry.h"

namespace crusher {

namespace {
constexpr float kGravity = -9.81f;

std::uint32_t NextDefaultSeed() {
    static std::uint32_t next = 0x2545F491u;
    next = next * 1664525u + 1013904223u;
    return next;
}
}  // namespace

void ParticleEffect::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleEffect* effect : sceneObject().GetComponentsInChildren<ParticleEffect>()) effect->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        StopSelf(clear);
        return;
    }
    for (ParticleEffect* effect : sceneObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->StopSelf(clear);
}

void ParticleEffect::Clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        return;
    }
    for (ParticleEffect* effect : sceneObject().GetComponentsInChildren<ParticleEffect>(true))
        effect->particles_.clear();
}

void ParticleEffect::PlaySelf() {
    // An inactive effect cannot play, as it draws nothing and is not simulated.
    if (!isActiveAndEnabled()) return;
    // Restarts the clock but keeps live particles, so playing again adds a burst to them.
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    pendingEmission_ = 0.0f;
    Spawn(burstCount_);
    Enlist();
}

void ParticleEffect::StopSelf(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
    if (!sceneObject().activeInHierarchy()) return;
    Spawn(count);
    Enlist();
}

void ParticleEffect::Enlist() {
    scene().GetSystem<ParticleSimulation>().Add(*this);
}

float ParticleEffect::NextUnit() {
    // Seeds on the first draw only: a later Play continues the sequence, and changing randomSeed_
    // by then has no effect.
    if (!seeded_) {
        random_.seed(randomSeed_ != 0 ? randomSeed_ : NextDefaultSeed());
        seeded_ = true;
    }
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleEffect::Spawn(int count) {
    // Surplus is dropped, not queued: with 990 of 1000 alive, a count of 30 spawns 10.
    count = std::min(count, maxParticles_ - particleCount());
    if (count <= 0) return;
    const Transform& pose = transform();
    const Vector3 origin = pose.position();
    const Quaternion rotation = pose.rotation();
    const float cosSpread = std::cos(std::clamp(spreadAngle_, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +z.
        const float cosTheta = 1.0f - NextUnit() * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = NextUnit() * 2.0f * kPi;
        const Vector3 direction =
            rotation * Vector3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        particles_.push_back(
            {origin, direction * startSpeed_, 0.0f, startLifetime_, startSize_, startColor_});
    }
}

void ParticleEffect::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const Vector3 gravity(0.0f, kGravity * gravityModifier_, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes first and the move uses the new value: from rest with a modifier of 1,
        // a step of 0.1 s moves a particle 0.0981 down.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        time_ += seconds;
        float emitFor = seconds;
        if (time_ >= duration_) {
            // Looping needs a duration above 0, as fmod by 0 gives NaN. With a duration of 1, a
            // step of 0.3 from 0.9 wraps time_ to 0.2 or, without looping, leaves 0.1 s to emit
            // in.
            if (loop_ && duration_ > 0.0f) {
                time_ = std::fmod(time_, duration_);
                Spawn(burstCount_);
            } else {
                // The last part of the frame lies past the end of the duration: no emission there.
                emitFor = std::max(0.0f, seconds - (time_ - duration_));
                emitting_ = false;
            }
        }
        // A rate of 10 over 0.25 s gives 2.5: 2 spawn now and 0.5 waits for the next step.
        pendingEmission_ += emissionRate_ * emitFor;
        const int whole = static_cast<int>(pendingEmission_);
        pendingEmission_ -= static_cast<float>(whole);
        Spawn(whole);
    }
    if (!emitting_ && playing_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::OnEnable() {
    scene().GetSystem<RenderRegistry>().Add(*this);
    // Plays this effect alone; effects on children follow their own playOnAwake_.
    if (playOnAwake_) PlaySelf();
}

void ParticleEffect::OnDisable() {
    if (auto* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
    StopSelf(true);
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& type) {
    type.Field("startColor", &ParticleEffect::startColor_)
        .Field("emissionRate", &ParticleEffect::emissionRate_)
        .Field("burstCount", &ParticleEffect::burstCount_)
        .Field("startLifetime", &ParticleEffect::startLifetime_)
        .Field("startSpeed", &ParticleEffect::startSpeed_)
        .Field("startSize", &ParticleEffect::startSize_)
        .Field("spreadAngle", &ParticleEffect::spreadAngle_)
        .Field("gravityModifier", &ParticleEffect::gravityModifier_)
        .Field("duration", &ParticleEffect::duration_)
        .Field("loop", &ParticleEffect::loop_)
        .Field("playOnAwake", &ParticleEffect::playOnAwake_)
        .Field("maxParticles", &ParticleEffect::maxParticles_)
        .Field("randomSeed", &ParticleEffect::randomSeed_)
        .Method("Play", [](ParticleEffect& effect) { effect.Play(); })
        .Method("Stop", [](ParticleEffect& effect) { effect.Stop(); });
}

}  // namespace crusher
