/*
 * Checks that a tap doubles the time scale for 1.5 s counted in real frame time, and that a second
 * tap starts those 1.5 s anew.
 */
#include "economy/EconomyFixture.h"
#include "economy/TimeSpeeder.h"
#include "render/ParticleEffect.h"

namespace crusher::test {
namespace {

class Boost : public EconomyTest {
  protected:
    TimeSpeeder& speeder() { return Get<TimeSpeeder>("speeder"); }
    // Real seconds until the time scale is back to 1.
    float RealSecondsBoosted() {
        float seconds = 0.0f;
        // The cap of 10 s turns a boost that does not end into a failed check instead of an
        // endless loop.
        while (Time::timeScale() != 1.0f && seconds < 10.0f) {
            scene.Tick(0.01f);
            seconds += 0.01f;
        }
        return seconds;
    }
};

TEST_F(Boost, OneTapDoublesTheSpeedForOneAndAHalfRealSeconds) {
    speeder().OnSpeederClick();
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_TRUE(Get<ParticleEffect>("circle").isPlaying());
    EXPECT_NEAR(RealSecondsBoosted(), 1.5f, 0.021f);
}

TEST_F(Boost, ASecondTapRestartsTheBoostWithoutADip) {
    speeder().OnSpeederClick();
    // 100 frames are 1 s, so the second tap falls inside the first boost.
    for (int i = 0; i < 100; ++i) {
        scene.Tick(0.01f);
        ASSERT_EQ(Time::timeScale(), 2.0f);
    }
    speeder().OnSpeederClick();
    EXPECT_NEAR(RealSecondsBoosted(), 1.5f, 0.021f) << "1.5 s after the second tap";
}

}  // namespace
}  // namespace crusher::test
