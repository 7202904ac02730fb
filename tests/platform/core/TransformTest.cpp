/*
 * Checks rotation conversion and the parent-child arithmetic of transforms. The first test
 * converts angles to a quaternion and back; the others build small hierarchies in a scene and
 * compare world and local values with results that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include "core/Scene.h"

namespace crusher {
namespace {

using test::ExpectNear;

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    // Includes pitches of 90 and 270, where different angle triples describe the same rotation, so
    // the triples themselves cannot be compared.
    const Vector3 cases[] = {{0, 0, 0},     {34, 63, 0},   {10, 200, 300}, {90, 45, 0},
                             {270, 10, 20}, {359, 1, 180}, {0, 90, 270},   {45, 135, 225}};
    for (const Vector3& angles : cases) {
        const Vector3 back = QuaternionToEuler(EulerToQuaternion(angles));
        const Quaternion a = EulerToQuaternion(angles), b = EulerToQuaternion(back);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f)
            << ToString(angles) << " read back as " << ToString(back);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Away from the poles the angles themselves come back.
    ExpectNear(QuaternionToEuler(EulerToQuaternion({34, 63, 0})), {34, 63, 0}, 1e-3f);
    // Negative angles come back a full turn higher: -30 as 330 and -90 as 270.
    ExpectNear(QuaternionToEuler(EulerToQuaternion({-30, -90, 10})), {330, 270, 10}, 1e-3f);
}

TEST(Transform, SetParentKeepsTheWorldPoseAndChildrenFollow) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.transform().position({1, 2, 3});
    parent.transform().eulerAngles({0, 90, 0});
    parent.transform().localScale({2, 2, 2});
    auto& child = scene.CreateObject("child");
    child.transform().position({5, 0, 0});
    child.transform().SetParent(&parent.transform());
    ExpectNear(child.transform().position(), {5, 0, 0});
    // Under a parent scaled by 2, the child's local scale must become 0.5 to keep its world scale
    // at 1.
    ExpectNear(child.transform().lossyScale(), {1, 1, 1});
    parent.transform().position({2, 2, 3});
    ExpectNear(child.transform().position(), {6, 0, 0});
    EXPECT_EQ(&parent.transform().GetChild(0), &child.transform());
    EXPECT_THROW(parent.transform().GetChild(1), std::out_of_range);
    // The child already hangs below this parent, so the call would close a loop and is refused.
    EXPECT_THROW(parent.transform().SetParent(&child.transform()), std::invalid_argument);
}

TEST(Transform, LocalPositionRotatesWithTheParent) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.transform().eulerAngles({0, 90, 0});
    auto& child = scene.CreateObject("child", &parent.transform());
    child.transform().localPosition({0, 0, 1});
    // A quarter turn about y carries the local z axis onto world x.
    ExpectNear(child.transform().position(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint({1, 0, 0}), {0, 0, 1});
}

}  // namespace
}  // namespace crusher
