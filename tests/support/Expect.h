#pragma once
// Comparisons and lookups shared by the tests.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/MathTypes.h"
#include "core/SceneObject.h"

namespace crusher::test {

inline void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The component, which the test has put there; a test failure (not a crash) when it is missing.
template <class T>
T& Need(const SceneObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) throw std::logic_error("no such component on " + object.name());
    return *found;
}
template <class T>
T& Need(const Component& sibling) {
    return Need<T>(sibling.sceneObject());
}

}  // namespace crusher::test
