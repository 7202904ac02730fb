#pragma once
// A scene with one object carrying every kind of thing a tween can animate, ticked in frames of 1/64 s
// (exact in binary, so times add up without drift).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Scene.h"
#include "render/Material.h"
#include "support/TestScene.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "ui/AlphaGroup.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher::test {

inline constexpr float kFrame = 1.0f / 64.0f;

struct TweenFixture : ::testing::Test {
    Scene scene;
    SceneObject& object = scene.CreateObject("subject");
    Transform& transform = object.transform();
    UIRect& rect = object.AddComponent<UIRect>();
    TextLabel& label = object.AddComponent<TextLabel>();
    Image& image = object.AddComponent<Image>();
    AlphaGroup& group = object.AddComponent<AlphaGroup>();
    std::shared_ptr<Material> material = std::make_shared<Material>();

    void Run(float seconds) { RunFor(scene, seconds, kFrame); }
};

// Angle in degrees between two rotations.
inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * kRad2Deg;
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ToString(actual) << " is not " << ToString(expected);
}

// Equal as rotations (a quaternion and its negative are the same rotation).
inline bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-6f;
}

}  // namespace crusher::test
