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
    auto scene = std::make_unique<Scene>(sceneName_);
    scene->Load(*source);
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
