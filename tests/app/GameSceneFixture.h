#pragma once
// The real main scene with a fresh profile, as the game starts it, and helpers to run it until
// something happens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameTypes.h"
#include "app/SceneHost.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "deform/DeformSystem.h"
#include "economy/GameManager.h"
#include "economy/UIManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "field/LaunchPad.h"
#include "frame/Global.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "support/TempProfile.h"

namespace crusher::test {

class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest() {
        RegisterGameTypes();
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        Global::ResetForTests();
        Random::InitState(1);
    }
    ~GameSceneTest() override { Global::ResetForTests(); }

    // Loads the main scene (after the test has put what it wants into the profile).
    Scene& Start() {
        host.Load();
        return host.scene();
    }
    Scene& scene() { return host.scene(); }
    void Frame() { host.Tick(1.0f / 60.0f); }
    // Runs frames until `done` holds; false when `seconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double until = scene().clock().time + seconds;
        while (!done()) {
            if (scene().clock().time > until) return false;
            Frame();
        }
        return true;
    }
    void RunFor(float seconds) {
        const double until = scene().clock().time + seconds;
        while (scene().clock().time < until) Frame();
    }
    FieldStatistics& statistics() { return FieldStatistics::Of(scene()); }
    CrusherManager& manager() { return *CrusherManager::Instance; }
    std::vector<CrushableObject*> Crushables() {
        std::vector<CrushableObject*> out;
        for (SceneObject* object : scene().FindGameObjectsWithTag(kCrushableTag)) {
            if (object->transform().parent()) continue;
            if (auto* crushable = object->GetComponent<CrushableObject>()) out.push_back(crushable);
        }
        return out;
    }
    std::vector<CrusherLevel> Roster() {
        std::vector<CrusherLevel> levels;
        for (const Ref<Crusher>& crusher : manager().crushers) levels.push_back(crusher->GetCrusherLevel());
        return levels;
    }

    TempProfile profile;
    LogCapture log;
    SceneHost host{"Main"};
};

}  // namespace crusher::test
