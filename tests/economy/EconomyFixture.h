#pragma once
// A small economy scene: the game manager, the HUD with its four buttons, the speed booster, and stand-ins
// for the crusher manager and the belt (switched off, so they never start; the roster is set by hand
// from crusher templates that carry only a level).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "economy/GameManager.h"
#include "economy/UIManager.h"
#include "field/ConveyorBelt.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "frame/Global.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "support/TempProfile.h"
#include "support/TestScene.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

namespace crusher::test {

class EconomyTest : public ::testing::Test {
  protected:
    EconomyTest() {
        RegisterGameTypes();
        Resources::SetRoot(std::filesystem::path(CRUSHER_TEST_FIXTURES) / "resources");
        Global::ResetForTests();
        scene.Instantiate(*Resources::LoadTemplate("Economy/Hud"));
    }
    ~EconomyTest() override {
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        Global::ResetForTests();
    }

    void SetUp() override {
        scene.Tick(0.0f);  // every Start runs
    }

    Crusher& AddCrusher(CrusherLevel level) {
        const std::string name = "Economy/" + EnumName(level) + "Crusher";
        Crusher& crusher = *scene.Instantiate(*Resources::LoadTemplate(name)).GetComponent<Crusher>();
        manager().crushers.emplace_back(crusher);
        manager().isRosterRestored = true;  // the roster is this test's, not a saved one
        return crusher;
    }

    GameManager& game() { return *GameManager::Instance; }
    UIManager& hud() { return *UIManager::Instance; }
    CrusherManager& manager() { return *CrusherManager::Instance; }
    ConveyorBelt& belt() { return *ConveyorBelt::Instance; }
    // The component of the named object; throws when the fixture has no such thing.
    template <class T>
    T& Get(const char* name) {
        SceneObject* object = scene.Find(name);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) throw std::runtime_error(std::string("the economy fixture has no ") + name);
        return *component;
    }
    TextLabel& Label(const char* name) { return Get<TextLabel>(name); }
    const std::string& Text(const char* name) { return Label(name).text(); }
    bool Interactable(const char* button) { return Get<Button>(button).interactable(); }

    TempProfile profile;
    LogCapture log;
    Scene scene;
};

}  // namespace crusher::test
