#pragma once
// A small crusher field: the game manager and HUD, the crusher manager with three crusher templates of
// distinct pivots, the camera manager and its group, and a belt (switched off, so it neither spawns nor
// moves until a test switches it on) with its spawn point and launch pad. The roster comes from the
// stored record, as in the game; frames last one physics step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "economy/CrusherCompany.h"
#include "economy/GameManager.h"
#include "field/CameraManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/CrusherManager.h"
#include "field/FieldStatistics.h"
#include "field/LaunchPad.h"
#include "frame/DamagedValues.h"
#include "frame/Global.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"
#include "rig/CameraTargetGroup.h"
#include "support/TempProfile.h"

namespace crusher::test {

inline constexpr float kFrame = 0.02f;

// Vectors compared component by component within `tolerance`.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vector3(tolerance))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The component of type T on the object; throws when it has none.
template <class T>
T& Need(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) throw std::runtime_error("'" + object.name() + "' lacks a component the test needs");
    return *component;
}
template <class T>
T& Need(const Component& on) {
    return Need<T>(on.sceneObject());
}

class FieldTest : public ::testing::Test {
  protected:
    FieldTest() {
        RegisterGameTypes();
        Resources::SetRoot(std::filesystem::path(CRUSHER_TEST_FIXTURES) / "resources");
        Global::ResetForTests();
        Random::InitState(7);
        scene.Instantiate(*Resources::LoadTemplate("Field/Field"));
    }
    ~FieldTest() override {
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        Global::ResetForTests();
    }

    // Stores the roster record (levels in stored order) and runs every start step.
    void StartWith(const std::vector<CrusherLevel>& levels) {
        CrusherCompany record;
        record.crusherDatas = levels;
        PreferenceStore::SetString(CrusherCompany::kKey, record.ToJson());
        scene.Tick(0.0f);
    }
    void StartWithoutRecord() { scene.Tick(0.0f); }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }

    CrusherManager& manager() { return *CrusherManager::Instance; }
    ConveyorBelt& belt() { return *ConveyorBelt::Instance; }
    LaunchPad& pad() { return *belt().launchPad; }
    GameManager& game() { return *GameManager::Instance; }
    CameraTargetGroup& group() { return Get<CameraTargetGroup>("TargetGroup"); }
    FieldStatistics& statistics() { return FieldStatistics::Of(scene); }
    Crusher& crusher(std::size_t index) { return *manager().crushers.at(index); }

    // The component of the named object; throws when the fixture has no such thing.
    template <class T>
    T& Get(const char* name) {
        SceneObject* object = scene.Find(name);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) throw std::runtime_error(std::string("the field fixture has no ") + name);
        return *component;
    }

    std::vector<CrusherLevel> RosterLevels() {
        std::vector<CrusherLevel> levels;
        for (const Ref<Crusher>& c : manager().crushers) levels.push_back(c->GetCrusherLevel());
        return levels;
    }
    // The texts of the profile's damaged values kept aside, in file name order.
    std::vector<std::string> KeptAside() {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(DamagedValues::Folder(), error))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<std::string> texts;
        for (const auto& file : files) {
            // Through rdbuf: GCC 12 at -O3 warns of a null dereference inside istreambuf_iterator.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
        return texts;
    }
    std::string StoredRecord() { return PreferenceStore::GetString(CrusherCompany::kKey).value_or(""); }

    // A fixture crushable ("Plain", "Squeezable", "Breakable") at a world position.
    template <class T = CrushableObject>
    T& Make(const char* name, const Vector3& at) {
        SceneObject& object =
            scene.Instantiate(*Resources::LoadTemplate(std::string("Field/") + name), at, IdentityRotation());
        T* crushable = object.GetComponent<T>();
        if (!crushable)
            throw std::runtime_error(std::string("the field fixture's ") + name + " is of another kind");
        return *crushable;
    }
    // A crusher of the fixture made outside the roster.
    Crusher& MakeCrusher(CrusherLevel level) {
        const std::string name = "Field/" + EnumName(level) + "Crusher";
        Crusher* made = scene.Instantiate(*Resources::LoadTemplate(name)).GetComponent<Crusher>();
        if (!made) throw std::runtime_error("the field fixture's " + name + " has no Crusher");
        return *made;
    }
    // Registers `count` stand-in objects inside a crusher.
    void Load(Crusher& target, int count) {
        for (int i = 0; i < count; ++i) {
            auto& object = scene.CreateObject("load");
            target.AddObjectsList(object.AddComponent<CrushableObject>());
        }
    }

    TempProfile profile;
    LogCapture log;
    Scene scene;
};

}  // namespace crusher::test
