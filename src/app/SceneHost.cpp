#include "app/SceneHost.h"

#include "core/Application.h"
#include "core/Template.h"
#include "io/Resources.h"

namespace crusher {

SceneHost::SceneHost(std::string sceneName) : sceneName_(std::move(sceneName)) {
    Application::SetHandlers({.quit = {}, .reloadScene = [this] { reloadPending_ = true; }, .openUrl = {}});
}

SceneHost::~SceneHost() {
    scene_.reset();
    Application::SetHandlers({});
}

void SceneHost::Load() {
    scene_.reset();
    const TemplateRef source = Resources::LoadScene(sceneName_);
    const std::size_t failuresBefore = Resources::FailureCount();
    auto scene = std::make_unique<Scene>(sceneName_);
    scene->Load(*source);
    // Assets the scene's objects read as they were made (level tables, the configuration): one that is
    // malformed would fail every use of it for the whole run, so the scene does not play on it.
    if (Resources::FailureCount() > failuresBefore) throw Resources::Failure(failuresBefore);
    scene_ = std::move(scene);
}

void SceneHost::Tick(float seconds) {
    scene_->Tick(seconds);
    if (reloadPending_) {
        reloadPending_ = false;
        ++reloads_;
        Load();
    }
}

}  // namespace crusher
