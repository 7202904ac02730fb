#pragma once
// A fresh scene for the presentation components: game types registered, a temporary profile, scripted
// input, the log captured, a fixed seed and the headless screen size.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "io/Log.h"
#include "render/Screen.h"
#include "render/Shader.h"
#include "support/Expect.h"
#include "support/TempProfile.h"
#include "support/TestScene.h"

namespace crusher::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class PresentationTest : public ::testing::Test {
  protected:
    PresentationTest() {
        RegisterGameTypes();
        Random::InitState(1);
        Screen::Reset();
        Shader::ClearGlobals();
        input = ScriptedInput::Install();
    }
    ~PresentationTest() override { Input::SetBackend(nullptr); }

    SceneObject& Make(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
    void Frames(int count) { RunFrames(scene, count, kFrame); }
    void For(float seconds) { RunFor(scene, seconds, kFrame); }

    TempProfile profile;
    LogCapture log;
    Scene scene{"PresentationTest"};
    std::shared_ptr<ScriptedInput> input;
};

}  // namespace crusher::test
