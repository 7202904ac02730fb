#pragma once
// A particle effect: emission settings and a small CPU simulation of its live particles (world space),
// advanced once a frame by the scene's ParticleSimulation, so the drawing back end has something to
// draw and tests can watch a burst appear and die. Effects that are not playing and have no particles
// left are not visited at all.
//
// Playing emits `burstCount` particles at once (and again at every loop of `duration`), then
// `emissionRate` per second while emitting. Each particle leaves the object's position in a random
// direction within `spreadAngle` degrees of the object's +z (180: every direction) at `startSpeed`.

#include <cstdint>
#include <random>
#include <vector>

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleEffect : public Component {
  public:
    // Starts emitting from the beginning of the effect's duration; with children, their effects too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Between Play and Stop (or the end of a non-looping duration and of its last particle).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current loop of the duration.
    float time() const { return time_; }

    const Color& startColor() const { return startColor_; }
    void startColor(const Color& value) { startColor_ = value; }
    float emissionRate() const { return emissionRate_; }
    void emissionRate(float perSecond) { emissionRate_ = perSecond; }
    int burstCount() const { return burstCount_; }
    void burstCount(int value) { burstCount_ = value; }
    float startLifetime() const { return startLifetime_; }
    void startLifetime(float seconds) { startLifetime_ = seconds; }
    float startSpeed() const { return startSpeed_; }
    void startSpeed(float value) { startSpeed_ = value; }
    float startSize() const { return startSize_; }
    void startSize(float value) { startSize_ = value; }
    float duration() const { return duration_; }
    void duration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void loop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }

    // One step of `seconds` of scaled time: age and move the particles, then emit.
    void Simulate(float seconds);
    // Still needs simulating: playing, or particles alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ParticleEffect>& type);

  private:
    void PlaySelf();
    void StopSelf(bool clear);
    void Spawn(int count);
    void Enlist();
    float NextUnit();

    Color startColor_ = Color::White();
    float emissionRate_ = 10.0f;
    int burstCount_ = 0;
    float startLifetime_ = 1.0f;
    float startSpeed_ = 5.0f;
    float startSize_ = 1.0f;
    float spreadAngle_ = 25.0f;
    float gravityModifier_ = 0.0f;
    float duration_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    int maxParticles_ = 1000;
    std::uint32_t randomSeed_ = 0;  // 0: a seed of its own, the same on every run

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float pendingEmission_ = 0.0f;  // fractional particles carried to the next frame
};

}  // namespace crusher
