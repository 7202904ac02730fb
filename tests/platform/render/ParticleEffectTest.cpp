/*
 * Runs particle effects in a scene with fixed frame steps and checks how many particles live,
 * where they are, and when the effect counts as emitting or playing. Play and Stop change an
 * effect directly, while ageing, movement and emission over time happen as the scene's frames are
 * run. The simulation system visits only effects that are active, which the first test reads from
 * its count.
 */
#include <gtest/gtest.h>

#include "core/Scene.h"
#include "render/ParticleEffect.h"
#include "render/ParticleSimulation.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

struct ParticleEffectTest : ::testing::Test {
    ParticleEffect& MakeBurst(int count, float lifetime) {
        SceneObject& object = scene.CreateObject("FX");
        object.transform().position({1, 2, 3});
        ParticleEffect& effect = object.AddComponent<ParticleEffect>();
        effect.burstCount(count);
        // With no steady emission the burst is the only source of particles, so their number can
        // be predicted exactly.
        effect.emissionRate(0.0f);
        effect.startLifetime(lifetime);
        effect.duration(lifetime);
        effect.startSpeed(2.0f);
        return effect;
    }
    Scene scene;
};

TEST_F(ParticleEffectTest, ABurstAppearsSpreadsAndDies) {
    ParticleEffect& effect = MakeBurst(20, 0.5f);
    effect.startColor({1, 0.5f, 0, 1});
    EXPECT_EQ(scene.GetSystem<ParticleSimulation>().activeCount(), 0u) << "nothing simulated before it plays";
    effect.Play();
    // No frame has run yet: the burst is emitted inside Play itself.
    ASSERT_EQ(effect.particleCount(), 20);
    EXPECT_TRUE(effect.isPlaying());
    for (const Particle& p : effect.particles()) {
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_EQ(p.color, Color(1, 0.5f, 0, 1));
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }

    // At speed 2 for 15 × 0.02 = 0.3 s, each particle must be 0.6 from its starting point,
    // whatever its direction.
    test::RunFrames(scene, 15, 0.02f);  // 0.3 s
    ASSERT_EQ(effect.particleCount(), 20);
    for (const Particle& p : effect.particles())
        EXPECT_NEAR(glm::distance(p.position, {1, 2, 3}), 0.6f, 1e-3f);

    // 26 frames in all make 0.52 s, just over the lifetime of 0.5 s.
    test::RunFrames(scene, 11, 0.02f);  // past 0.5 s
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(scene.GetSystem<ParticleSimulation>().activeCount(), 0u)
        << "a finished effect is no longer visited";
}

TEST_F(ParticleEffectTest, EmissionFollowsTheRateAndStopsWithTheDuration) {
    // The lifetime of 10 s is longer than the whole test, so no particle dies and the counts show
    // emission alone.
    ParticleEffect& effect = MakeBurst(0, 10.0f);
    effect.emissionRate(10.0f);
    effect.duration(0.5f);
    effect.Play();
    test::RunFrames(scene, 10, 0.1f);
    EXPECT_EQ(effect.particleCount(), 5) << "10 per second for the 0.5 s duration";
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying()) << "its particles still live";

    effect.loop(true);
    // Playing again keeps the 5 particles still alive. With looping on, emission lasts for the
    // whole second and adds 10, which makes 15.
    effect.Play();
    test::RunFrames(scene, 10, 0.1f);
    EXPECT_EQ(effect.particleCount(), 15);
    EXPECT_TRUE(effect.isEmitting());
}

TEST_F(ParticleEffectTest, StopLetsParticlesFinishUnlessCleared) {
    ParticleEffect& effect = MakeBurst(8, 1.0f);
    effect.loop(true);
    effect.Play();
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 8);
    test::RunFrames(scene, 5, 0.1f);
    EXPECT_EQ(effect.particleCount(), 8) << "no new bursts after a stop";
    // The second flag also removes living particles, unlike the plain Stop above.
    effect.Stop(true, true);
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleEffectTest, PlayReachesChildEffectsButNotHiddenOnes) {
    ParticleEffect& parent = MakeBurst(3, 1.0f);
    ParticleEffect& child = scene.CreateObject("Child", &parent.transform()).AddComponent<ParticleEffect>();
    child.burstCount(4);
    ParticleEffect& hidden = scene.CreateObject("Hidden", &parent.transform()).AddComponent<ParticleEffect>();
    hidden.burstCount(5);
    hidden.sceneObject().SetActive(false);
    parent.Play();
    // One Play on the parent has already started the child's burst, before a frame is run.
    EXPECT_EQ(child.particleCount(), 4);
    EXPECT_EQ(hidden.particleCount(), 0);
    EXPECT_FALSE(hidden.isPlaying());

    // The child's object is not switched off itself; it becomes inactive through its parent, and
    // that must end its playing as well.
    parent.sceneObject().SetActive(false);
    EXPECT_EQ(parent.particleCount(), 0) << "switching an effect off clears it";
    EXPECT_FALSE(child.isPlaying());
}

}  // namespace
}  // namespace crusher
