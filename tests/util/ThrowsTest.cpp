#include <gtest/gtest.h>

#include <cmath>

#include "core/Scene.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "util/Extensions.h"
#include "util/MathsAndPhysics.h"

namespace crusher {
namespace {

TEST(ThrowArithmetic, ForcesAndLandingPoints) {
    struct Case {
        const char* what;
        Vector3 start, end;
        float topHeight, gravity;
        Vector3 force;  // the y-z form
        float xSpeed;   // dx / T, which the 3-D form adds
    };
    // T = sqrt(-2h/g) + sqrt(2(dy - h)/g).
    const Case cases[] = {
        {"level, T = 1 + 1", {0, 0, 0}, {0, 0, 10}, 5, -10, {0, 10, 5}, 0},
        {"down onto a lower target, T = 1 + 2", {1, 20, 2}, {7, 5, -7}, 5, -10, {0, 10, -3}, 2},
        {"from the top itself, T = 0 + 2", {0, 0, 0}, {4, -20, 8}, 0, -10, {0, 0, 4}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 flat = MathsAndPhysics::GetThrowForceFromAtoB(c.start, c.end, c.topHeight, c.gravity);
        EXPECT_FLOAT_EQ(flat.x, 0);
        EXPECT_FLOAT_EQ(flat.y, c.force.y);
        EXPECT_FLOAT_EQ(flat.z, c.force.z);
        const Vector3 full = MathsAndPhysics::Get3DThrowForceFromAtoB(c.start, c.end, c.topHeight, c.gravity);
        EXPECT_FLOAT_EQ(full.x, c.xSpeed);
        EXPECT_FLOAT_EQ(full.y, flat.y);
        EXPECT_FLOAT_EQ(full.z, flat.z);
        // Thrown with that force, it lands on the target's height and z; x stays where it started.
        const Vector3 landing =
            MathsAndPhysics::GetTargetPosFromThrowForce(c.start, flat, c.end.y - c.start.y, c.gravity);
        EXPECT_FLOAT_EQ(landing.x, c.start.x);
        EXPECT_FLOAT_EQ(landing.y, c.end.y);
        EXPECT_NEAR(landing.z, c.end.z, 1e-5f);
    }
    // The worked landing: (0, 10, 5) from the origin comes down 10 further on.
    EXPECT_EQ(MathsAndPhysics::GetTargetPosFromThrowForce({0, 0, 0}, {3, 10, 5}, 0, -10), Vector3(0, 0, 10));
}

TEST(ThrowArithmetic, ATargetAboveTheTopHasNoRealFlight) {
    const Vector3 force = MathsAndPhysics::GetThrowForceFromAtoB({0, 0, 0}, {0, 6, 10}, 5, -10);
    EXPECT_FLOAT_EQ(force.y, 10);
    EXPECT_TRUE(std::isnan(force.z));
    EXPECT_TRUE(std::isnan(MathsAndPhysics::GetTargetPosFromThrowForce({0, 0, 0}, {0, 10, 5}, 6, -10).z));
}

struct BodyThrows : ::testing::Test {
    RigidBody& MakeBall(const Vector3& position) {
        SceneObject& ball = scene.CreateObject("ball");
        ball.transform().position(position);
        ball.AddComponent<SphereCollider>().radius(0.1f);
        return ball.AddComponent<RigidBody>();
    }
    Scene scene;
};

TEST_F(BodyThrows, ExtensionThrowsUseTheBuiltInGravityAndAddToTheVelocity) {
    // g = -9.81: h = 4.905 gives v = sqrt(19.62 h) = 9.81 and one second up, then down to dy.
    RigidBody& ball = MakeBall({1, 2, 3});
    const float up = std::sqrt(19.62f * 4.905f);
    const float time = 1.0f + std::sqrt(2.0f * (-4.905f - 4.905f) / -9.81f);  // 1 + sqrt(2): down 4.905 below
    Extensions::Throw3D(ball.transform(), {1 + 2 * time, 2 - 4.905f, 3 - time}, 4.905f);
    EXPECT_NEAR(ball.velocity().x, 2, 1e-4f);
    EXPECT_NEAR(ball.velocity().y, up, 1e-4f);
    EXPECT_NEAR(ball.velocity().z, -1, 1e-4f);

    // The y-z throw ignores x and adds to what the body has already.
    RigidBody& other = MakeBall({0, 0, 0});
    other.velocity({5, 1, 0});
    Extensions::Throw2D(other.transform(), {9, 0, 10}, 4.905f);
    EXPECT_NEAR(other.velocity().x, 5, 1e-5f);
    EXPECT_NEAR(other.velocity().y, 1 + up, 1e-4f);
    EXPECT_NEAR(other.velocity().z, 10 / 2.0f, 1e-4f);

    // Throw moves another body from this object's position.
    SceneObject& launcher = scene.CreateObject("launcher");
    launcher.transform().position({0, 0, -10});
    RigidBody& thrown = MakeBall({50, 50, 50});
    Extensions::Throw(launcher.transform(), thrown, {0, 0, 0}, 4.905f);
    EXPECT_NEAR(thrown.velocity().z, 10 / 2.0f, 1e-4f);

    SceneObject& bodiless = scene.CreateObject("bodiless");
    EXPECT_THROW(Extensions::Throw2D(bodiless.transform(), {0, 0, 1}, 1), MissingReference);
}

TEST_F(BodyThrows, AThrownBallLandsOnItsTarget) {
    RigidBody& ball = MakeBall({0, 1, 0});
    const Vector3 target(3, 0, 8);
    Extensions::Throw3D(ball.transform(), target, 3);
    // Flight time for h = 3, dy = -1 at -9.81: sqrt(6 / 9.81) + sqrt(8 / 9.81).
    const float flight = std::sqrt(6 / 9.81f) + std::sqrt(8 / 9.81f);
    float highest = 1;
    for (long step = std::lround(flight / 0.02f); step > 0; --step) {
        scene.Tick(0.02f);  // one physics step
        highest = std::max(highest, ball.transform().position().y);
    }
    // Stepping gravity in 0.02 s steps lags the exact arc by g dt t / 2, about 0.17 at the end.
    const Vector3 landed = ball.transform().position();
    EXPECT_NEAR(highest, 4, 0.2f) << "the top is maxHeight above the start";
    EXPECT_NEAR(landed.x, target.x, 0.1f);
    EXPECT_NEAR(landed.y, target.y, 0.3f);
    EXPECT_NEAR(landed.z, target.z, 0.1f);
}

TEST_F(BodyThrows, LocksReplaceTheWholeSetOfFreezes) {
    using C = RigidbodyConstraints;
    using Lock = void (*)(RigidBody&);
    struct Case {
        const char* what;
        Lock lock;
        C expected;
    };
    const Case cases[] = {
        {"Lock", [](RigidBody& b) { Extensions::Lock(b, true); }, C::FreezeAll},
        {"Lock off", [](RigidBody& b) { Extensions::Lock(b, false); }, C::None},
        {"LockRotation", [](RigidBody& b) { Extensions::LockRotation(b, true); }, C::FreezeRotation},
        {"LockRotation off", [](RigidBody& b) { Extensions::LockRotation(b, false); }, C::None},
        {"LockRotation y", [](RigidBody& b) { Extensions::LockRotation(b, false, true, false); },
         C::FreezeRotationY},
        {"LockRotation x z", [](RigidBody& b) { Extensions::LockRotation(b, true, false, true); },
         C::FreezeRotationX | C::FreezeRotationZ},
        {"LockPosition", [](RigidBody& b) { Extensions::LockPosition(b, true); }, C::FreezePosition},
        {"LockPosition x y z", [](RigidBody& b) { Extensions::LockPosition(b, true, true, true); },
         C::FreezePosition},
        {"LockPosition z", [](RigidBody& b) { Extensions::LockPosition(b, false, false, true); },
         C::FreezePositionZ},
    };
    RigidBody& body = MakeBall({0, 0, 0});
    for (const Case& c : cases) {
        body.constraints(C::FreezePositionY | C::FreezeRotationX);  // something to replace
        c.lock(body);
        EXPECT_EQ(body.constraints(), c.expected) << c.what;
    }
    // Rotation after position leaves only rotation frozen.
    Extensions::LockPosition(body, true);
    Extensions::LockRotation(body, true);
    EXPECT_EQ(body.constraints(), C::FreezeRotation);
}

}  // namespace
}  // namespace crusher
