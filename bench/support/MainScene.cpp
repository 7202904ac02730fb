/*
 * Rebuilds the process-wide state a scene start reads, then loads the scene into a host that the
 * caller owns.
 */
#include "support/MainScene.h"

#include "app/GameTypes.h"
#include "core/Application.h"
#include "core/Random.h"
#include "deform/DeformSystem.h"
#include "frame/Global.h"
#include "io/PreferenceStore.h"
#include "io/Resources.h"

namespace crusher::bench {

std::unique_ptr<SceneHost> StartMainScene(const std::filesystem::path& profile) {
    static const bool prepared = [] {
        RegisterGameTypes();
        Resources::SetRoot(CRUSHER_SOURCE_RESOURCES);
        return true;
    }();
    (void)prepared;
    DeformSystem::computing(false);
    // Emptying the folder has to come before Open, so the store cannot pick up values saved by an
    // earlier run.
    std::filesystem::remove_all(profile);
    Application::persistentDataPath(profile);
    PreferenceStore::Open(profile);
    Global::ResetForTests();
    Random::InitState(1);
    auto host = std::make_unique<SceneHost>("Main");
    host->Load();
    return host;
}

}  // namespace crusher::bench
