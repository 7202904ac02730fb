/*
 * Checks how a camera converts between screen pixels and world positions, which boxes its frustum
 * accepts, and how the main camera is chosen. Cameras are made in the fixture's scene and read the
 * size of the static Screen, which SetUp fixes at 1080 × 1920 so that expected edges can be worked
 * out by hand. Positions go through the projection matrix in force, whether it is derived from the
 * camera's settings or written directly.
 */
#include <gtest/gtest.h>

#include "support/Expect.h"

#include <cmath>

#include "core/Scene.h"
#include "render/Camera.h"
#include "render/Screen.h"

namespace crusher {
namespace {

using test::ExpectNear;

struct CameraTest : ::testing::Test {
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    // The resolution is static and outlives the scene, so it is put back for tests that run later.
    void TearDown() override { Screen::Reset(); }

    // Each call adds another object to the same scene, so a test that calls it repeatedly has
    // several cameras at once. The euler angles are in degrees.
    Camera& MakeCamera(bool orthographic, const Vector3& position = Vector3(0.0f),
                       const Vector3& euler = Vector3(0.0f)) {
        SceneObject& object = scene.CreateObject("Camera");
        object.transform().SetPositionAndRotation(position, EulerToQuaternion(euler));
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic(orthographic);
        return camera;
    }

    Scene scene;
};

TEST_F(CameraTest, ScreenPointsMapToTheViewVolumeEdges) {
    // Looking along +z from the origin: the screen centre at depth 10 lies 10 ahead, the top edge lies at
    // the top of the view (half height: the orthographic size, or depth × tan(fov / 2)).
    Camera& ortho = MakeCamera(true);
    ortho.orthographicSize(5.0f);
    ExpectNear(ortho.ScreenToWorldPoint({540, 960, 10}), {0, 0, 10});
    // The half height is 5, so the half width is 5 × 1080 / 1920 = 2.8125. Screen y counts
    // upwards: 1920 is the top edge.
    ExpectNear(ortho.ScreenToWorldPoint({1080, 1920, 10}), {5.0f * 1080 / 1920, 5, 10});

    Camera& perspective = MakeCamera(false);
    perspective.fieldOfView(60.0f);
    // Half the view height at depth 10 with a 60 degree field of view: 10 × tan(30°), about 5.77.
    // The left edge then lies at about -3.25.
    const float half = 10.0f * std::tan(30.0f * kDeg2Rad);
    ExpectNear(perspective.ScreenToWorldPoint({540, 960, 10}), {0, 0, 10});
    ExpectNear(perspective.ScreenToWorldPoint({540, 1920, 10}), {0, half, 10});
    ExpectNear(perspective.ScreenToWorldPoint({0, 960, 10}), {-half * 1080 / 1920, 0, 10});
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForPosedCameras) {
    struct Case {
        bool orthographic;
        Vector3 position, euler, screen;
    };
    // The poses mix both projections with turned, tilted and rolled cameras, and depths from 0.5
    // to 40, so that a sign or axis error cannot cancel out as it might for a camera at the
    // origin.
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}, {100, 1800, 5}},
        {false, {3, 8, -12}, {35, 20, 0}, {900, 300, 25}},
        {false, {-1, 2, 3}, {0, 180, 10}, {540, 960, 0.5f}},
        {true, {0, 10, 0}, {90, 0, 0}, {10, 20, 3}},
        {true, {4, -2, 7}, {15, 250, 30}, {1000, 1500, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "orthographic " << c.orthographic << " at " << ToString(c.position));
        Camera& camera = MakeCamera(c.orthographic, c.position, c.euler);
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        // The tolerance is in pixels for x and y and in world units for z; it is wider than the
        // others because the error of two conversions adds up.
        ExpectNear(camera.WorldToScreenPoint(world), c.screen, 2e-2f);
        // z is the distance along the view direction.
        EXPECT_NEAR(glm::dot(world - c.position, camera.transform().forward()), c.screen.z, 1e-3f);
        // The ray through the point passes through it.
        const Ray ray = camera.ScreenPointToRay(c.screen);
        // Projecting the offset onto the ray's direction gives the distance at which the ray comes
        // nearest to the point. GetPoint must then land on the point itself.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_F(CameraTest, DepthZeroOfAnOrthographicCameraIsOnTheCameraPlane) {
    // Turning a tap into a world position at depth 0, as the speed boost places its effect.
    Camera& camera = MakeCamera(true, {2, 3, -10});
    camera.orthographicSize(8.0f);
    // The top edge is one orthographic size above the camera, so y is 3 + 8 = 11, and depth 0
    // leaves z at the camera's own -10.
    ExpectNear(camera.ScreenToWorldPoint({540, 1920, 0}), {2, 3 + 8, -10});
}

TEST_F(CameraTest, AWrittenProjectionStaysUntilReset) {
    Camera& camera = MakeCamera(false);
    const Matrix4 ortho = Camera::Orthographic(-2, 2, -4, 4, 0.3f, 100.0f);
    camera.projectionMatrix(ortho);
    // Both setters run after the matrix is written, to show that neither replaces it. The field of
    // view is still remembered and takes effect at the reset below.
    camera.fieldOfView(20.0f);
    camera.orthographic(false);
    EXPECT_EQ(camera.projectionMatrix(), ortho);
    // Conversions follow the written matrix: the top edge is 4 up whatever the depth.
    ExpectNear(camera.ScreenToWorldPoint({540, 1920, 50}), {0, 4, 50});

    camera.ResetProjectionMatrix();
    // The near and far distances, 0.3 and 1000, are the camera's defaults; the 0.3 to 100 range of
    // the written matrix must be gone.
    EXPECT_EQ(camera.projectionMatrix(), Camera::Perspective(20.0f, 1080.0f / 1920.0f, 0.3f, 1000.0f));
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& camera = MakeCamera(true);
    camera.orthographicSize(5.0f);
    // Changed after the camera was made, so the aspect must be read from the screen when needed
    // and not kept from creation.
    Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    ExpectNear(camera.ScreenToWorldPoint({1920, 1080, 1}), {5.0f * 1920 / 1080, 5, 1});
}

TEST_F(CameraTest, FrustumKeepsBoxesInsideAndRefusesThoseOutside) {
    Camera& camera = MakeCamera(false, {0, 0, 0});
    camera.fieldOfView(60.0f);
    camera.nearClipPlane(1.0f);
    camera.farClipPlane(100.0f);
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // At depth 10 the view reaches about 5.77 up and 3.25 sideways, which puts -50 and 20 well
    // outside. The box around the camera has no corner in view yet must count as visible, so
    // testing corners alone would not be enough.
    const Case cases[] = {
        {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"past the far plane", {{0, 0, 150}, {1, 1, 1}}, false},
        {"inside the near plane", {{0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}}, false},
        {"far to the left", {{-50, 0, 10}, {1, 1, 1}}, false},
        {"above the top", {{0, 20, 10}, {1, 1, 1}}, false},
        {"straddling the right edge",
         {{10 * std::tan(30.0f * kDeg2Rad) * 1080 / 1920, 0, 10}, {1, 1, 1}},
         true},
        {"around the camera", {{0, 0, 0}, {200, 200, 200}}, true},
    };
    const Frustum frustum = camera.frustum();
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.what;
    }
    // Planes point inwards: a point in view is in front of all six.
    for (const Plane& plane : camera.CalculateFrustumPlanes())
        EXPECT_GT(plane.GetDistanceToPoint({0, 0, 10}), 0.0f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera(false);
    Camera& first = MakeCamera(false);
    first.sceneObject().tag("MainCamera");
    Camera& second = MakeCamera(false);
    second.sceneObject().tag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and, below, deactivating the object both take a camera out of the
    // choice. Once both tagged cameras are out the result is null; the untagged one is not used as
    // a substitute.
    first.enabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&untagged});
}

}  // namespace
}  // namespace crusher
