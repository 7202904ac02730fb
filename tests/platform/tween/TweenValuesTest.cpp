// What tweens write: end values of every kind, jumps, shortest-way rotations.

#include <functional>

#include "platform/tween/TweenFixture.h"

namespace crusher::test {
namespace {

// One row of the end-value table. The steps are functions that receive the fixture, because the
// table is built at static initialisation, before a fixture exists.
struct EndCase {
    const char* name;
    std::function<void(TweenFixture&)> start;  // sets the subject up and starts the tweens (0.5 s or less)
    // Runs after the tween time is over. Most rows compare with exact equality, so a tween has to
    // store its end value itself and not a sum that comes close to it.
    std::function<void(TweenFixture&)> check;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages. Without it the struct would be shown as raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenEndValues : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

// Starts the row's tweens, lets 0.75 s pass in 48 frames of 1/64 s, then checks. The longest row
// needs 0.5 s, so 16 spare frames follow in which a finished tween must not write anything
// different. The active count then shows that the scene has let go of finished tweens.
TEST_P(TweenEndValues, LandExactlyOnTheEndValue) {
    GetParam().start(*this);
    Run(0.75f);
    GetParam().check(*this);
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

const EndCase kEndCases[] = {
    {"Move",
     [](TweenFixture& f) {
         Tween::Move(f.transform, {1, 2, 3}, 0.5f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.transform.position(), Vector3(1, 2, 3)); }},
    // Part of the squeeze: three single-axis slides of different lengths run side by side.
    {"SingleAxesSideBySide",
     [](TweenFixture& f) {
         // Starting at 5 on all axes gives each slide a distance to cover and exposes a tween that
         // writes the whole vector. Y is done at 0.25 s and Z at 0.375 s, while X runs on to 0.5
         // s. If X wrote back the position it started from, Y and Z would return to 5.
         f.transform.position({5, 5, 5});
         Tween::MoveX(f.transform, 1, 0.5f);
         Tween::MoveY(f.transform, 2, 0.25f);
         Tween::MoveZ(f.transform, 3, 0.375f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.transform.position(), Vector3(1, 2, 3)); }},
    {"LocalMoveUnderAParent",
     [](TweenFixture& f) {
         Transform& parent = f.scene.CreateObject("parent").transform();
         parent.position({10, 0, 0});
         // With false the local position is kept and the world position follows the parent. The
         // subject stays at local 0 and lands at world (10, 4, 0). Keeping the world position
         // instead would give a local x of -10 and fail the check.
         f.transform.SetParent(&parent, false);
         Tween::LocalMoveY(f.transform, 4, 0.5f);
     },
     [](TweenFixture& f) {
         EXPECT_EQ(f.transform.localPosition(), Vector3(0, 4, 0));
         EXPECT_EQ(f.transform.position(), Vector3(10, 4, 0));
     }},
    {"Scale", [](TweenFixture& f) { Tween::Scale(f.transform, 0.85f, 0.15f); },
     [](TweenFixture& f) { EXPECT_EQ(f.transform.localScale(), Vector3(0.85f)); }},
    {"Rotate",
     [](TweenFixture& f) {
         Tween::Rotate(f.transform, {0, 90, 270}, 0.5f);
     },
     [](TweenFixture& f) {
         // Compared as rotations and not as Euler angles, since different angle triples can
         // describe one orientation: 270 degrees about z is the same as -90.
         EXPECT_TRUE(SameRotation(f.transform.rotation(), EulerToQuaternion({0, 90, 270})));
     }},
    {"AnchorPosY",
     [](TweenFixture& f) {
         // The x of 10 is there to be left alone: a tween of y that wrote both coordinates from a
         // default would lose it.
         f.rect.anchoredPosition({10, 20});
         Tween::AnchorPosY(f.rect, 50, 0.5f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.rect.anchoredPosition(), Vector2(10, 50)); }},
    {"LabelColor",
     [](TweenFixture& f) {
         Tween::Color(f.label, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.label.color(), Color(0.2f, 0.4f, 0.6f, 0.8f)); }},
    // A fade moves alpha only, even while something else changes the colour.
    {"LabelFadeLeavesTheOtherChannels",
     [](TweenFixture& f) {
         // The colour tween reaches red at 0.25 s and the fade goes on to 0.5 s. In that last
         // quarter second the fade has to keep the red it finds. If it wrote back the grey it
         // started from, the result would be (0.5, 0.5, 0.5, 0).
         f.label.color({0.5f, 0.5f, 0.5f, 1});
         Tween::Fade(f.label, 0, 0.5f);
         Tween::Color(f.label, {1, 0, 0, 1}, 0.25f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.label.color(), Color(1, 0, 0, 0)); }},
    {"ImageFade", [](TweenFixture& f) { Tween::Fade(f.image, 0.5f, 0.5f); },
     [](TweenFixture& f) { EXPECT_EQ(f.image.color(), Color(1, 1, 1, 0.5f)); }},
    {"AlphaGroupFade", [](TweenFixture& f) { Tween::Fade(f.group, 0.2f, 0.1f); },
     [](TweenFixture& f) { EXPECT_EQ(f.group.alpha(), 0.2f); }},
    {"MaterialColorOfANamedProperty",
     [](TweenFixture& f) { Tween::Color(f.material, Color::Red(), 0.5f, "_BlendColor"); },
     [](TweenFixture& f) {
         EXPECT_EQ(f.material->GetColor("_BlendColor"), Color::Red());
         // The main colour's entry must not appear as a side effect of tweening another property.
         EXPECT_FALSE(f.material->colors().contains("_Color"));
     }},
    {"MaterialFadeOfTheMainColour",
     [](TweenFixture& f) {
         // Three different channel values make it visible if the fade swaps, resets or copies one
         // of them.
         f.material->color({0.1f, 0.2f, 0.3f, 1});
         Tween::Fade(f.material, 0.2f, 0.1f);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.material->color(), Color(0.1f, 0.2f, 0.3f, 0.2f)); }},
    {"FloatReportsEveryValueAndTheLast",
     [](TweenFixture& f) { Tween::Float(0.0f, 0.1f, 0.5f, [&f](float t) { f.label.fontSize(t); }); },
     [](TweenFixture& f) { EXPECT_EQ(f.label.fontSize(), 0.1f); }},
    {"RestartLoopsEndAtTheEnd",
     [](TweenFixture& f) { Tween::MoveX(f.transform, 2, 0.125f).SetLoops(3, LoopType::Restart); },
     [](TweenFixture& f) { EXPECT_EQ(f.transform.position().x, 2.0f); }},
    {"EvenYoyoLoopsEndAtTheStart",
     [](TweenFixture& f) {
         // Four yoyo loops of 0.125 s go 7 to 2, back to 7, to 2 and back to 7, so they take 0.5 s
         // and end where they began. An odd count would end at 2.
         f.transform.position({7, 0, 0});
         Tween::MoveX(f.transform, 2, 0.125f).SetLoops(4, LoopType::Yoyo);
     },
     [](TweenFixture& f) { EXPECT_EQ(f.transform.position().x, 7.0f); }},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenEndValues, ::testing::ValuesIn(kEndCases),
                         [](const auto& named) { return std::string(named.param.name); });

// ---------------------------------------------------------------- jumps

struct JumpCase {
    // Zero is a valid input. That row checks the straight x and z path, that y does not dip below
    // the line, and the landing, but no hop height.
    int hops;
    // Height of a hop's top above the straight line from start to end, not above the ground.
    float power;
};

void PrintTo(const JumpCase& c, std::ostream* out) {
    *out << c.hops << " hops of power " << c.power;
}

class TweenJump : public TweenFixture, public ::testing::WithParamInterface<JumpCase> {};

// Follows a jump frame by frame. For each hop it keeps the greatest height above the straight line
// and compares it with the power once the jump is over.
TEST_P(TweenJump, TravelsStraightHopsToItsHeightAndLandsOnTheEndPoint) {
    const auto [hops, power] = GetParam();
    const Vector3 start(0, 1, 0), end(4, 0, 2);
    transform.position(start);
    bool landed = false;
    // Linear, one second: every frame samples a known fraction, and each hop's top falls on a frame.
    Tween::Jump(transform, end, power, hops, 1.0f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });

    // One slot per hop, and at least one so that the vector is not empty for zero hops. The very
    // low start value lets the first sample replace it and makes a hop that got no sample fail the
    // check.
    std::vector<float> top(static_cast<std::size_t>(std::max(hops, 1)), -1e9f);
    for (int frame = 1; frame <= 64; ++frame) {
        scene.Tick(kFrame);
        // 64 frames of 1/64 s make exactly one second, so t is exact. Hop tops lie at (hop + 0.5)
        // / hops: with 4 hops the first is at t = 0.125, which is frame 8.
        const float t = static_cast<float>(frame) * kFrame;
        const Vector3 p = transform.position();
        // x and z keep to the straight line from start to end.
        EXPECT_NEAR(p.x, 4.0f * t, 1e-5f);
        EXPECT_NEAR(p.z, 2.0f * t, 1e-5f);
        // The line's height falls from 1 to 0, so it is 1 - t. With 2 hops of power 0.5, at t =
        // 0.25 the line is at 0.75 and the subject at 1.25, which gives 0.5.
        const float aboveLine = p.y - (1.0f - t);
        EXPECT_GE(aboveLine, -1e-5f);
        // At t = 1 the index below would equal the number of hops, one past the end of the vector,
        // so the landing frame is left out.
        if (hops > 0 && t < 1.0f) {
            // Truncation picks the hop in progress: with 4 hops, t = 0.3125 gives 1.25 and so slot
            // 1.
            auto& hopTop = top[static_cast<std::size_t>(t * static_cast<float>(hops))];
            hopTop = std::max(hopTop, aboveLine);
        }
    }
    EXPECT_EQ(transform.position(), end);
    EXPECT_TRUE(landed);
    for (int hop = 0; hop < hops; ++hop)
        EXPECT_NEAR(top[static_cast<std::size_t>(hop)], power, 1e-4f) << "hop " << hop;
}

INSTANTIATE_TEST_SUITE_P(Hops, TweenJump,
                         ::testing::Values(JumpCase{1, 0.6f}, JumpCase{2, 0.5f}, JumpCase{4, 1.0f},
                                           JumpCase{1, 0.0f}, JumpCase{0, 0.4f}),
                         [](const auto& named) {
                             // Power is written in tenths because a test name cannot hold a
                             // decimal point. It has to be part of the name, as two rows have one
                             // hop: they become 1hops6tenths and 1hops0tenths.
                             return std::to_string(named.param.hops) + "hops" +
                                    std::to_string(static_cast<int>(named.param.power * 10)) + "tenths";
                         });

TEST_F(TweenFixture, AJumpWithTheDefaultEaseLandsExactlyToo) {
    // Most of these coordinates have no exact binary form, so adding a distance to the start could
    // miss the end by a rounding error. The exact comparison below catches that.
    transform.position({0.3f, 0.7f, -1.1f});
    const Vector3 end(2.71f, 0.33f, 5.9f);
    // 0.37 s is 23.68 frames, so the jump ends inside frame 24 and the overshoot must not carry it
    // past the end. The 40 frames below leave room after that.
    Tween::Jump(transform, end, 0.6f, 1, 0.37f);
    // The peak has to exceed 1.105: the middle of the line at 0.515, plus the hop of 0.6, less
    // 0.01 because no frame need fall exactly on the top.
    float highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        scene.Tick(kFrame);
        highest = std::max(highest, transform.position().y);
    }
    EXPECT_EQ(transform.position(), end);
    // Halfway along, the hop tops the straight line by its height.
    EXPECT_GT(highest, (0.7f + 0.33f) * 0.5f + 0.6f - 0.01f);
}

// ---------------------------------------------------------------- rotations

struct TurnCase {
    const char* name;
    // Euler angles in degrees, as is the target below.
    Vector3 from;
    Vector3 to;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TweenRotate : public TweenFixture, public ::testing::WithParamInterface<TurnCase> {};

// Compares the rotation in every frame with both ends of the turn. A turn the long way round would
// reach the right target too, so the end check alone could not tell the two apart.
TEST_P(TweenRotate, TurnsTheShortestWayAndEndsOnTheTarget) {
    const auto& c = GetParam();
    transform.eulerAngles(c.from);
    const Quaternion from = EulerToQuaternion(c.from), to = EulerToQuaternion(c.to);
    // AngleBetween uses the absolute dot product and so measures the shorter arc: from 350 to 10
    // it gives 20 degrees, not 340.
    const float total = AngleBetween(from, to);
    ASSERT_LE(total, 180.0f);
    Tween::Rotate(transform, c.to, 0.5f);
    // 32 frames of 1/64 s are exactly the tween's 0.5 s, so the last pass already sees the target.
    for (int i = 0; i < 32; ++i) {
        scene.Tick(kFrame);
        // On the shortest arc, the way done and the way left add up to the whole.
        const Quaternion now = transform.rotation();
        // Going from 350 to 10 the long way would pass 180, where the two parts are 170 each and
        // add up to 340 instead of 20. The tolerance is wide because acos near 1 turns a tiny
        // rounding error into hundredths of a degree.
        EXPECT_NEAR(AngleBetween(from, now) + AngleBetween(now, to), total, 0.1f) << "frame " << i;
    }
    EXPECT_TRUE(SameRotation(transform.rotation(), to));
}

INSTANTIATE_TEST_SUITE_P(Turns, TweenRotate,
                         ::testing::Values(TurnCase{"Through0From350To10", {0, 350, 0}, {0, 10, 0}},
                                           TurnCase{"Through0From10To350", {0, 10, 0}, {0, 350, 0}},
                                           TurnCase{"LayDown", {100, 120, 40}, {180, 180, 0}},
                                           TurnCase{"StandUp", {30, 200, 10}, {0, 270, 270}},
                                           TurnCase{"AllAxesAcrossZero", {350, 355, 5}, {10, 5, 355}}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(TweenFixture, From350To10PassesThroughZeroNot180) {
    transform.eulerAngles({0, 350, 0});
    Tween::Rotate(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // The angle may read just above 0 or just below 360, so the distance to the nearer of the two
    // is tested: 359.995 counts as 0.005.
    const float y = transform.eulerAngles().y;
    EXPECT_LT(std::min(y, 360.0f - y), 0.01f) << "halfway it faces 0 degrees, read " << y;
}

}  // namespace
}  // namespace crusher::test
