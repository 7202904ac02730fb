/*
 * Checks helpers that change one axis of a position or turn an object towards a point. The object
 * setters run from one table of function pointers, on a child whose parent is moved, turned and
 * scaled, so that a mix-up of world and local space shows in the numbers. The vector helpers take
 * a constant input and return the changed copy. The rotation test sets a helper that turns the
 * transform beside one that only computes a rotation.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <cmath>

#include "core/Scene.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

using test::ExpectNear;

// A child at local (1, 2, 3) under a parent at (10, 0, 0) turned a quarter about y and scaled by 2, so
// world and local values differ on every axis.
struct Placement : ::testing::Test {
    Placement() {
        // With these values the child's local (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4,
        // -2) and shifted to the world position (16, 4, -2).
        parent.transform().position({10, 0, 0});
        parent.transform().eulerAngles({0, 90, 0});
        parent.transform().localScale(Vector3(2));
        child.transform().localPosition({1, 2, 3});
    }
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    // Declared after parent, whose transform its initialiser needs.
    SceneObject& child = scene.CreateObject("child", &parent.transform());
};

TEST_F(Placement, SettersChangeOneComponentInTheirOwnSpace) {
    using Setter = void (*)(SceneObject&, float);
    struct Case {
        const char* name;
        // The pointer type also selects the overload, since the same names exist for vectors and
        // transforms.
        Setter setter;
        bool local;
        int axis;
        bool adds;
    };
    const Case cases[] = {
        {"SetX", Extensions::SetX, false, 0, false},
        {"SetY", Extensions::SetY, false, 1, false},
        {"SetZ", Extensions::SetZ, false, 2, false},
        {"AddX", Extensions::AddX, false, 0, true},
        {"AddY", Extensions::AddY, false, 1, true},
        {"AddZ", Extensions::AddZ, false, 2, true},
        {"SetLocalX", Extensions::SetLocalX, true, 0, false},
        {"SetLocalY", Extensions::SetLocalY, true, 1, false},
        {"SetLocalZ", Extensions::SetLocalZ, true, 2, false},
        {"AddLocalX", Extensions::AddLocalX, true, 0, true},
        {"AddLocalY", Extensions::AddLocalY, true, 1, true},
        {"AddLocalZ", Extensions::AddLocalZ, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = child.transform();
        // Undoes the previous case, so each one starts from the same place and the table order
        // does not matter.
        t.localPosition({1, 2, 3});
        const auto read = [&] { return c.local ? t.localPosition() : t.position(); };
        Vector3 expected = read();
        // For AddX the world x of 16 becomes 21, while SetX gives 5. The other two axes keep their
        // values and are compared as well.
        expected[c.axis] = c.adds ? expected[c.axis] + 5.0f : 5.0f;
        c.setter(child, 5.0f);
        ExpectNear(read(), expected);
    }
    // The transform forms do the same.
    Extensions::SetY(child.transform(), -1.0f);
    EXPECT_NEAR(child.transform().position().y, -1.0f, 1e-5f);
}

TEST(VectorHelpers, ReplaceResetAndIncreaseOneComponent) {
    const Vector3 pos(1, 2, 3);
    EXPECT_EQ(Extensions::SetX(pos, 9), Vector3(9, 2, 3));
    EXPECT_EQ(Extensions::SetY(pos, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Extensions::SetZ(pos, 9), Vector3(1, 2, 9));
    EXPECT_EQ(Extensions::ResetX(pos), Vector3(0, 2, 3));
    EXPECT_EQ(Extensions::ResetY(pos), Vector3(1, 0, 3));
    EXPECT_EQ(Extensions::ResetZ(pos), Vector3(1, 2, 0));

    using Axes = Extensions::Axes;
    EXPECT_EQ(Extensions::IncreaseOnAxis(pos, Axes::X, 5), Vector3(6, 2, 3));
    EXPECT_EQ(Extensions::IncreaseOnAxis(pos, Axes::Y, 5), Vector3(1, 7, 3));
    EXPECT_EQ(Extensions::IncreaseOnAxis(pos, Axes::Z, -5), Vector3(1, 2, -2));
    // Values outside the enumerators are accepted and leave the vector as it was, rather than
    // throwing.
    EXPECT_EQ(Extensions::IncreaseOnAxis(pos, static_cast<Axes>(3), 5), pos);
    EXPECT_EQ(Extensions::IncreaseOnAxis(pos, static_cast<Axes>(-1), 5), pos);
}

TEST(Rotations, LookAtYTurnsAboutTheVerticalOnly) {
    Scene scene;
    Transform& t = scene.CreateObject("looker").transform();
    t.position({1, 0, 1});
    // Starts with pitch and roll, so the level result below shows that both are removed and not
    // merely left alone.
    t.eulerAngles({30, 0, 20});
    // A point up and to the right: the object faces +x, level, whatever the height difference.
    Extensions::LookAtY(t, {5, 100, 1});
    // The offset to the target is (4, 100, 0). Without its height it is (4, 0, 0), which points
    // along +x.
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 1, 0});

    // GetLookAtRotation changes nothing and points straight at the target, height included.
    const Quaternion before = t.rotation();
    const Quaternion look = Extensions::GetLookAtRotation(t, {1, 4, 4});
    // From (1, 0, 1) to (1, 4, 4) the offset is (0, 4, 3) with length 5, so forward must become
    // (0, 0.8, 0.6).
    ExpectNear(look * Vector3(0, 0, 1), glm::normalize(Vector3(0, 4, 3)));
    EXPECT_EQ(t.rotation(), before);
}

}  // namespace
}  // namespace crusher
