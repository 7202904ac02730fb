/*
 * Checks how ManagerSwipe turns touches into swipe directions: the angle sectors, the minimum
 * length in centimetres, and when its handlers are called. MakeDetector sets up a detector, and
 * the tests feed it scripted presses, moves and lifts with a tick between them. Results come back
 * through handlers added with AddOnSwipeDetected or by polling the static IsSwiping methods. Both
 * the handlers and the detection state are reached through static calls, so the order of adding,
 * removing and polling affects what a test sees.
 */
#include "services/ManagerSwipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/FrameFixture.h"

namespace crusher {
namespace {

class ManagerSwipeTest : public test::FrameTest {
  protected:
    ManagerSwipe& MakeDetector(bool eight = false, float minLength = 0.5f, bool atMinLength = false) {
        SceneObject& object = scene.CreateObject("Swipe");
        // The object stays inactive while the fields are set, so the detector first becomes active
        // with its settings in place.
        object.SetActive(false);
        auto& swipe = object.AddComponent<ManagerSwipe>();
        swipe.useEightDirections = eight;
        swipe.minSwipeLength = minLength;
        swipe.triggerSwipeAtMinLength = atMinLength;
        object.SetActive(true);
        return swipe;
    }
    // One frame of 0.1 s. Input is polled when first read in a frame; the game's UI reads it every frame,
    // so a frame here does too, whether or not the detector looks.
    void Frame() {
        scene.Tick(0.1f);
        (void)Input::touchCount();
    }
    // Presses at `from`, moves to `to` and lifts there, one frame each; the swipes heard on the way.
    std::vector<Swipe> Drag(Vector2 from, Vector2 to) {
        std::vector<Swipe> heard;
        // The handler refers to the local vector, so it must be removed before the function
        // returns. Removing it also stops automatic detection, even for a handler the test added
        // itself.
        const auto id = ManagerSwipe::AddOnSwipeDetected([&](Swipe s, Vector2) { heard.push_back(s); });
        input->Press(from);
        Frame();
        input->Move(to);
        Frame();
        input->Release();
        Frame();
        ManagerSwipe::RemoveOnSwipeDetected(id);
        return heard;
    }
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// PrintTo makes a failure show that name instead of raw bytes.
struct Sector {
    const char* name;
    float degrees;
    bool eight;
    Swipe expected;
    friend void PrintTo(const Sector& s, std::ostream* out) { *out << s.name; }
};

// FrameTest already brings the test base class, so only the parameter interface is added here.
class SwipeSectorTest : public ManagerSwipeTest, public ::testing::WithParamInterface<Sector> {};

TEST_P(SwipeSectorTest, ClassifiesByAngle) {
    const Sector& c = GetParam();
    MakeDetector(c.eight);
    // Angles run counter-clockwise from the positive x axis with y pointing up. At 31 degrees the
    // vector is about (85.7, 51.5), which is just past the 30 degree edge and counts as Up.
    const float radians = c.degrees * 3.14159265f / 180.0f;
    EXPECT_EQ(ManagerSwipe::GetSwipeDirByTouch({100.0f * std::cos(radians), 100.0f * std::sin(radians)}),
              c.expected);
}

// The sector edges: four directions split at ±30° and ±150° of the x axis; in eight, the axes hold about
// ±25° and the diagonals the 40° between.
INSTANTIATE_TEST_SUITE_P(
    Angles, SwipeSectorTest,
    ::testing::Values(
        Sector{"Four0IsRight", 0, false, Swipe::Right}, Sector{"Four29IsRight", 29, false, Swipe::Right},
        Sector{"Four31IsUp", 31, false, Swipe::Up}, Sector{"Four45IsUp", 45, false, Swipe::Up},
        Sector{"Four149IsUp", 149, false, Swipe::Up}, Sector{"Four151IsLeft", 151, false, Swipe::Left},
        Sector{"Four209IsLeft", 209, false, Swipe::Left}, Sector{"Four211IsDown", 211, false, Swipe::Down},
        Sector{"Four315IsDown", 315, false, Swipe::Down}, Sector{"Four331IsRight", 331, false, Swipe::Right},
        Sector{"Eight20IsRight", 20, true, Swipe::Right},
        Sector{"Eight30IsUpRight", 30, true, Swipe::UpRight},
        Sector{"Eight60IsUpRight", 60, true, Swipe::UpRight}, Sector{"Eight70IsUp", 70, true, Swipe::Up},
        Sector{"Eight135IsUpLeft", 135, true, Swipe::UpLeft},
        Sector{"Eight180IsLeft", 180, true, Swipe::Left},
        Sector{"Eight225IsDownLeft", 225, true, Swipe::DownLeft},
        Sector{"Eight270IsDown", 270, true, Swipe::Down},
        Sector{"Eight315IsDownRight", 315, true, Swipe::DownRight}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ManagerSwipeTest, TheMinimumLengthIsInCentimetresOfTheScreen) {
    device.dotsPerInch = 0.0f;
    MakeDetector();
    EXPECT_NEAR(ManagerSwipe::dpcm(), 72.0f / 2.54f, 1e-4f) << "no reported density counts as 72 dpi";
    // At 72 dpi a centimetre is about 28.35 pixels, so the minimum of 0.5 cm is about 14.17
    // pixels. The second drag, at 98 percent of that, is 0.49 cm and falls short.
    const float atMinimum = 0.5f * ManagerSwipe::dpcm();
    EXPECT_EQ(Drag({0, 0}, {0, atMinimum}), std::vector<Swipe>{Swipe::Up}) << "equal counts";
    EXPECT_TRUE(Drag({0, 0}, {0, atMinimum * 0.98f}).empty());
}

TEST_F(ManagerSwipeTest, ATouchSwipesOnceAndAHandlerHearsTheDirectionAndVelocity) {
    device.dotsPerInch = 254.0f;  // 100 pixels a centimetre
    MakeDetector();
    Vector2 velocity{0.0f};
    ManagerSwipe::AddOnSwipeDetected([&](Swipe, Vector2 v) { velocity = v; });
    EXPECT_EQ(Drag({0, 0}, {-200, 0}), std::vector<Swipe>{Swipe::Left});
    // The press and the lift are two frames of 0.1 s apart, so -200 pixels times 0.2 s gives -40.
    // The value grows with a slower swipe, unlike a speed.
    EXPECT_NEAR(velocity.x, -200.0f * 0.2f, 1e-3f) << "pixels times the seconds the touch took";
    EXPECT_TRUE(log.Contains("#ManagerSwipe: OnSwipeDetected. Direction: Left, Velocity: (-40.00, 0.00)"));
}

TEST_F(ManagerSwipeTest, WhileHeldItFiresOnceAtTheMinimumAndNotAgain) {
    device.dotsPerInch = 254.0f;
    // At 100 pixels a centimetre the minimum is 50 pixels: the move to 30 stays silent and the
    // move to 60 fires Up.
    MakeDetector(false, 0.5f, true);
    std::vector<Swipe> heard;
    ManagerSwipe::AddOnSwipeDetected([&](Swipe s, Vector2) { heard.push_back(s); });
    input->Press({0, 0});
    scene.Tick(0.1f);
    input->Move({0, 30});
    scene.Tick(0.1f);
    EXPECT_TRUE(heard.empty()) << "0.3 cm: still growing";
    input->Move({0, 60});
    scene.Tick(0.1f);
    // Measured from the press this would now be a swipe to the right. Neither it nor the lift may
    // raise a second event for the same touch.
    input->Move({400, 60});
    scene.Tick(0.1f);
    input->Release();
    scene.Tick(0.1f);
    EXPECT_EQ(heard, std::vector<Swipe>{Swipe::Up});
}

// A length of 0 equals the minimum of 0, so the swipe counts, but it has no direction. The handler
// is still called, with None.
TEST_F(ManagerSwipeTest, AZeroLengthSwipeIsNone) {
    MakeDetector(false, 0.0f);
    EXPECT_EQ(Drag({50, 50}, {50, 50}), std::vector<Swipe>{Swipe::None});
}

TEST_F(ManagerSwipeTest, RemovingAnyHandlerStopsAutomaticDetectionUntilPolled) {
    device.dotsPerInch = 254.0f;
    MakeDetector();
    int heard = 0;
    // Two handlers are added so that one is left after the removal; it must stay silent until
    // something polls.
    const auto first = ManagerSwipe::AddOnSwipeDetected([&](Swipe, Vector2) { ++heard; });
    ManagerSwipe::AddOnSwipeDetected([&](Swipe, Vector2) { ++heard; });
    ManagerSwipe::RemoveOnSwipeDetected(first);
    EXPECT_FALSE(ManagerSwipe::autoDetectSwipes());
    input->Press({0, 0});
    // Frame reads the input even though nothing polls the detector, so the press, move and lift of
    // this touch are taken in their own frames.
    Frame();
    input->Move({0, -300});
    Frame();
    input->Release();
    Frame();
    EXPECT_EQ(heard, 0);

    // Polling (here once a frame, as a caller would) runs detection, which raises the event for the
    // handler that is left.
    std::vector<bool> down;
    input->Press({0, 0});
    scene.Tick(0.1f);
    down.push_back(ManagerSwipe::IsSwipingDown());
    input->Move({0, -300});
    scene.Tick(0.1f);
    down.push_back(ManagerSwipe::IsSwipingDown());
    input->Release();
    scene.Tick(0.1f);
    down.push_back(ManagerSwipe::IsSwipingDown());
    EXPECT_FALSE(ManagerSwipe::IsSwipingUp()) << "same frame, same touch: the result stands";
    EXPECT_TRUE(ManagerSwipe::IsSwiping());
    EXPECT_EQ(down, (std::vector<bool>{false, false, true}));
    // Three polls in the last frame raise the event once, because the result for that frame is
    // kept.
    EXPECT_EQ(heard, 1);
}

TEST_F(ManagerSwipeTest, OnlyTheFirstFingerCounts) {
    device.dotsPerInch = 254.0f;
    MakeDetector();
    std::vector<Swipe> heard;
    ManagerSwipe::AddOnSwipeDetected([&](Swipe s, Vector2) { heard.push_back(s); });
    input->Press({0, 0}, 0);
    input->Press({500, 500}, 1);
    scene.Tick(0.1f);
    // The second finger travels 500 pixels, ten times the minimum, while the first stays down
    // without moving. A swipe heard here would have come from the wrong finger.
    input->Move({500, 0}, 1);
    scene.Tick(0.1f);
    input->Release(1);
    scene.Tick(0.1f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace crusher
