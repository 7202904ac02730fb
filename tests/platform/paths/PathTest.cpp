/*
 * Checks the geometry of BezierPath and then the component that moves along it. Paths are built
 * from anchor points and turned into evenly spaced samples, which the length and distance queries
 * are compared with. The follower test runs a small scene for a known number of fixed steps, so
 * the distance travelled can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Scene.h"
#include "paths/BezierPath.h"
#include "paths/PathFollower.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

TEST(BezierPath, PassesThroughItsAnchorsAndIsSampledEvenly) {
    const BezierPath open({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, 0.3f);
    EXPECT_EQ(open.PointAtTime(0.0f), Vector3(0, 0, 0));
    const Vector3 end = open.PointAtTime(1.0f);
    EXPECT_NEAR(glm::distance(end, Vector3(4, 0, 4)), 0.0f, 1e-3f);
    // The corner is rounded but the curve still reaches the middle anchor.
    float closest = 1e9f;
    // The samples need not hit the anchor exactly, so the bound is a little more than one 0.05
    // step.
    for (const Vector3& s : open.samples()) closest = std::min(closest, glm::distance(s, Vector3(4, 0, 0)));
    EXPECT_LT(closest, 0.06f);
    EXPECT_GT(open.length(), 7.0f);
    EXPECT_LT(open.length(), 9.0f) << "smooth through the corner anchor, bulging a little";
    // The last gap is left out, because it holds whatever remains of the length and may be
    // shorter.
    for (std::size_t i = 1; i + 1 < open.samples().size(); ++i) {
        EXPECT_NEAR(glm::distance(open.samples()[i - 1], open.samples()[i]), 0.05f, 1e-3f);
    }
    EXPECT_THROW(BezierPath({{0, 0, 0}}, false), std::invalid_argument);
}

TEST(BezierPath, ClosedPathsWrapAndFaceAlongTheCurve) {
    const BezierPath loop({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true, 0.3f);
    // Half a unit past the end of a closed path is the same place as half a unit after its start.
    EXPECT_NEAR(glm::distance(loop.PointAtDistance(loop.length() + 0.5f), loop.PointAtDistance(0.5f)), 0.0f,
                1e-4f);
    // Rotating +Z gives the facing direction. An x above 0.7 puts it within about 45 degrees of
    // the first side.
    const Vector3 forward = loop.RotationAtDistance(0.02f) * Vector3(0, 0, 1);
    EXPECT_GT(forward.x, 0.7f) << "leaving the first anchor towards the second";
}

TEST(BezierPath, APointFarOutIsRefusedAndALongPathIsSampledCoarsely) {
    try {
        BezierPath({{0, 0, 0}, {1e9f, 0, 0}}, false);
        ADD_FAILURE() << "a point a million kilometres out was sampled";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("lies beyond 10000"), std::string::npos) << error.what();
    }
    // Forty kilometres of path at the default 5 cm would be 800,000 samples.
    const BezierPath longest({{-10000, 0, 0}, {10000, 0, 0}, {10000, 0, 10000}, {-10000, 0, 10000}}, true);
    EXPECT_LE(longest.samples().size(), 120'000u) << "about 100,000: the curve bulges past its chords";
    // The straight sides add up to 20000 + 10000 + 20000 + 10000 = 60000; the tolerance leaves
    // room for the rounded corners.
    EXPECT_NEAR(longest.length(), 60000.0f, 6000.0f);
}

TEST(PathFollower, AdvancesEveryStepAndStartsOverAtTheEnd) {
    Scene scene;
    auto& track = scene.CreateObject("track").AddComponent<Path>();
    track.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    auto& follower = scene.CreateObject("segment").AddComponent<PathFollower>();
    follower.pathCreator = Ref<Path>(track);
    follower.speed = 1.0f;
    const float length = track.length();
    // Ten steps of 0.02 seconds at speed 1 cover 0.2.
    test::RunFrames(scene, 10, 0.02f);
    EXPECT_NEAR(follower.distanceTravelled, 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(follower.transform().position(), track.path().PointAtDistance(0.2f)), 0.0f,
                1e-4f);
    // Rounded up so that the last step reaches or passes the end. With a length of 4.21, the
    // remaining 4.01 takes 200.5 steps, so 201 are run.
    const int toEnd = static_cast<int>(std::ceil((length - 0.2f) / 0.02f));
    test::RunFrames(scene, toEnd, 0.02f);
    EXPECT_LT(follower.distanceTravelled, 0.02f) << "back to 0 at the path's length";
}

}  // namespace
}  // namespace crusher
