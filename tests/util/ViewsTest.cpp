/*
 * Checks three scene helpers on small hand-built scenes: the world box around a transform's
 * renderers, whether a renderer lies in a camera's view, and the point under the mouse pointer.
 * The fixture sets the screen to 1080 x 1920 before each test, then clears the input backend and
 * resets the screen, because both are global and would leak into later tests. Boxes and cameras
 * come from the fixture's helpers, and the expected numbers follow from their sizes and positions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Scene.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/MeshShape.h"
#include "render/Screen.h"
#include "util/Extensions.h"

namespace crusher {
namespace {

struct Views : ::testing::Test {
    Views() { Screen::SetResolution(1080, 1920); }
    ~Views() override {
        Input::SetBackend(nullptr);
        Screen::Reset();
    }

    // The position is local: under a parent at x = 10, a box at x = 0 stands at world x = 10.
    MeshRenderer& MakeBox(const Vector3& position, const Vector3& size, Transform* parent = nullptr) {
        SceneObject& object = scene.CreateObject("box", parent);
        object.transform().localPosition(position);
        object.AddComponent<MeshFilter>().sharedMesh(MeshShape::Box(size).Shared());
        return object.AddComponent<MeshRenderer>();
    }
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = "Untagged") {
        SceneObject& object = scene.CreateObject("camera");
        object.tag(tag);
        object.transform().SetPositionAndRotation(position, EulerToQuaternion(euler));
        return object.AddComponent<Camera>();
    }

    // Destroyed after the destructor's body has run, so its objects go when the input backend is
    // already cleared.
    Scene scene;
};

TEST_F(Views, WorldBoundEnclosesEveryRendererBelowInactiveOnesIncluded) {
    SceneObject& root = scene.CreateObject("root");
    root.transform().position({10, 0, 0});
    MakeBox({0, 0, 0}, Vector3(2), &root.transform());
    MeshRenderer& far = MakeBox({0, 5, 0}, Vector3(1), &root.transform());
    SceneObject& hidden = scene.CreateObject("hidden", &far.transform());
    hidden.SetActive(false);
    MakeBox({0, 0, -6}, Vector3(1), &hidden.transform());

    const Bounds box = Extensions::GetWorldBound(root.transform());
    // The first box spans x 9 to 11, y -1 to 1 and z -1 to 1. The far one raises the top to 5.5,
    // and the one under the inactive object, centred at z = -6, pulls the near side to -6.5.
    EXPECT_EQ(box.min(), Vector3(9, -1, -6.5f));
    EXPECT_EQ(box.max(), Vector3(11, 5.5f, 1));
    // A renderer on the object itself counts too.
    const Bounds own = Extensions::GetWorldBound(far.transform());
    EXPECT_EQ(own.min(), Vector3(9.5f, 4.5f, -6.5f));

    SceneObject& bare = scene.CreateObject("bare");
    scene.CreateObject("child", &bare.transform());
    try {
        (void)Extensions::GetWorldBound(bare.transform());
        FAIL() << "an object without renderers has no bounds";
    } catch (const MissingReference& error) {
        EXPECT_NE(std::string(error.what()).find("'bare' has no renderer"), std::string::npos)
            << error.what();
    }
}

TEST_F(Views, RendererVisibilityAgainstTheViewVolume) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    struct Case {
        const char* what;
        Vector3 position;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"beyond the far plane", {0, 0, 1100}, false},
        {"off to the side", {100, 0, 10}, false},
        {"straddling the left edge", {-4, 0, 10}, true},
    };
    // Boxes of earlier cases stay in the scene, but each check names its own box. The straddling
    // one spans x -5 to -3, so partial overlap must count as visible.
    for (const Case& c : cases) {
        MeshRenderer& box = MakeBox(c.position, Vector3(2));
        EXPECT_EQ(Extensions::IsRendererVisible(box, &camera), c.visible) << c.what;
        EXPECT_EQ(Extensions::IsRendererVisible(camera, &box), c.visible) << c.what;
    }
    MeshRenderer& ahead = MakeBox({0, 0, 10}, Vector3(2));
    EXPECT_FALSE(Extensions::IsRendererVisible(camera, nullptr));
    // The camera made above is tagged "Untagged", so it does not serve as the main one.
    EXPECT_FALSE(Extensions::IsRendererVisible(ahead)) << "no main camera";
    // Without a camera the main one looks: here one that faces away.
    MakeCamera({0, 0, 0}, {0, 180, 0}, "MainCamera");
    EXPECT_FALSE(Extensions::IsRendererVisible(ahead));
    EXPECT_TRUE(Extensions::IsRendererVisible(ahead, &camera));
}

TEST_F(Views, MousePositionIsWhereThePointerRayHitsWithinFiveHundredUnits) {
    auto input = ScriptedInput::Install();
    SceneObject& ground = scene.CreateObject("ground");
    // One unit thick around the origin, so its top, where rays from above land, is at y = 0.5.
    ground.AddComponent<BoxCollider>().size({1000, 1, 1000});
    ground.layer(8);
    // Half of 1080 x 1920, the screen's centre.
    input->MouseMove({540, 960});
    scene.Tick(0.02f);

    struct Case {
        const char* what;
        float height;
        int layerMask;
        Vector3 expected;
    };
    // From height 500 the top is 499.5 away, within reach; from 600 it is 599.5. A miss gives the
    // zero vector, which only y = 0 tells apart from the hit at y = 0.5.
    const Case cases[] = {
        {"hit", 100, ~0, {0, 0.5f, 0}},
        {"hit just inside the reach", 500, 1 << 8, {0, 0.5f, 0}},
        {"ground beyond the reach", 600, ~0, {0, 0, 0}},
        {"ground's layer masked out", 100, ~(1 << 8), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Straight down, so the screen centre looks at the origin.
        Camera& camera = MakeCamera({0, c.height, 0}, {90, 0, 0});
        const Vector3 hit = Extensions::MousePosition(camera, c.layerMask);
        EXPECT_NEAR(hit.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(hit.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(hit.z, c.expected.z, 1e-3f) << c.what;
        // The camera stays in the scene, so it is switched off before the next case adds another.
        camera.enabled(false);
    }
}

}  // namespace
}  // namespace crusher
