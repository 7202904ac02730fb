/*
 * Checks the blending of 4x4 matrices, first as a plain function and then as a camera transition
 * spread over frames. The transition tests share a camera with known clip planes, start a blend
 * and tick the scene in steps of 0.02 s. They build the expected matrix themselves and compare it
 * exactly once the duration is over, so a blend has to finish on its target and not just near it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Scene.h"
#include "io/Log.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

// The largest element-wise difference.
float Distance(const Matrix4& a, const Matrix4& b) {
    float largest = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) largest = std::max(largest, std::abs(a[c][r] - b[c][r]));
    return largest;
}

Matrix4 Filled(float start, float step) {
    Matrix4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = start + step * static_cast<float>(c * 4 + r);
    // The first index is the column, so the numbers run down each column in turn.
    return m;
}

TEST(MatrixLerp, BlendsEveryElementWithTheTimeLimited) {
    const Matrix4 src = Filled(1, 1);     // 1 .. 16
    const Matrix4 to = Filled(-3, 0.5f);  // -3 .. 4.5
    struct Case {
        float time;
        float fraction;
    };
    // The second number is the fraction left after limiting time to 0..1, so 2 counts as 1 and -1
    // as 0. At 0.25 the first element goes from 1 towards -3 and reaches 0.
    const Case cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {2, 1}, {-1, 0}};
    for (const Case& c : cases) {
        const Matrix4 blended = Extensions::MatrixLerp(src, to, c.time);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_FLOAT_EQ(blended[col][row],
                                src[col][row] + c.fraction * (to[col][row] - src[col][row]))
                    << "time " << c.time << " at " << col << ", " << row;
    }
    EXPECT_EQ(Extensions::MatrixLerp(src, to, 2), to);
    EXPECT_EQ(Extensions::MatrixLerp(src, to, -1), src);
}

struct ProjectionBlend : ::testing::Test {
    ProjectionBlend() {
        // The resolution is global state, which is why the destructor resets it for the tests that
        // follow.
        Screen::SetResolution(1080, 1920);
        camera.nearClipPlane(0.5f);
        camera.farClipPlane(200);
    }
    ~ProjectionBlend() override { Screen::Reset(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(0.02f);
    }
    Scene scene;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
};

TEST_F(ProjectionBlend, ToOrthographicClosesInFasterThanTheEaseAndEndsExactly) {
    const Matrix4 start = camera.projectionMatrix();
    // The half width is the size times the aspect, 6 * 0.5 = 3. The planes are those set by the
    // fixture.
    const Matrix4 target = Camera::Orthographic(-6 * 0.5f, 6 * 0.5f, -6, 6, 0.5f, 200);
    Extensions::SwitcToOrtho(camera, 6, 0.5f, 1.0f);
    // After 0.1 s the out-quad ease leaves (1 - 0.1)² = 0.81 of the way; each step blending from the
    // matrix the last one left leaves the product of (1 - 0.02 i)² so far, about 0.54.
    Run(5);
    // The share of the way still to go: 1 at the start and 0 on the target.
    const float left = Distance(camera.projectionMatrix(), target) / Distance(start, target);
    EXPECT_GT(left, 0.3f);
    // A bound below 0.81 rules out a blend that always starts from the original matrix.
    EXPECT_LT(left, 0.7f);
    // Makes 51 frames in all, or 1.02 s, just past the duration of 1 s.
    Run(46);
    EXPECT_EQ(camera.projectionMatrix(), target);
}

TEST_F(ProjectionBlend, ToPerspectiveUsesTheCameraClipPlanes) {
    // Starts from the other kind of projection, so the blend has a real change to make.
    camera.orthographic(true);
    const Matrix4 target = Camera::Perspective(40, 2, 0.5f, 200);
    Extensions::SwitcToPerspective(camera, 40, 2, 0.5f);
    Run(30);
    EXPECT_EQ(camera.projectionMatrix(), target);
}

TEST_F(ProjectionBlend, ACameraGoneMidwayEndsTheBlendQuietly) {
    LogCapture log;
    Extensions::SwitcToOrtho(camera, 6, 0.5f, 1.0f);
    Run(10);
    scene.Destroy(camera.sceneObject());
    // Runs 1.2 s more, beyond the planned end, so each remaining step of the blend would have had
    // to cope with the lost camera.
    Run(60);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace crusher
