#pragma once
// A GL context, the GL back end, and a scene with one orthographic camera drawing into a small render
// texture, looking along +z at the origin; the view spans x and y from −2 to 2.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Scene.h"
#include "io/Log.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/MeshShape.h"
#include "render/RenderTexture.h"
#include "render/gl/GlRenderBackend.h"
#include "support/GlTestContext.h"

namespace crusher::test {

class GlFixture : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        std::string problem;
        if (!GlTestContext::Get(&problem)) GTEST_FAIL() << "no GL context: " << problem;
        backend = std::make_unique<gl::GlRenderBackend>();
        target = std::make_shared<RenderTexture>(kSize, kSize);
        SceneObject& object = scene.CreateObject("Camera");
        object.transform().position({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->orthographic(true);
        camera->orthographicSize(2.0f);
        camera->backgroundColor(Color::Black());
        camera->targetTexture(target);
        GlTestContext::TakeErrors();
    }

    void TearDown() override {
        // Every GL call of the back end must be valid (core profile, ES-compatible use).
        EXPECT_EQ(GlTestContext::TakeErrors(), "");
    }

    MeshRenderer& AddBox(const Vector3& position, const Vector3& size, MaterialRef material) {
        SceneObject& object = scene.CreateObject("Box");
        object.transform().position(position);
        object.AddComponent<MeshFilter>().sharedMesh(MeshShape::Box(size).Shared());
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.sharedMaterial(std::move(material));
        return renderer;
    }

    // Draws one frame and brings the picture into the texture's memory.
    void Draw() {
        backend->Render(scene);
        backend->ReadBack(*target);
    }

    // The drawn colour where the world point (x, y, 0) lands.
    Color At(float x, float y) const {
        const Vector3 screen = camera->WorldToScreenPoint({x, y, 0.0f});
        return target->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    LogCapture log;
    Scene scene;
    std::unique_ptr<gl::GlRenderBackend> backend;
    RenderTextureRef target;
    Camera* camera = nullptr;
};

}  // namespace crusher::test
