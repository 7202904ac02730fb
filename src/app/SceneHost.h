#pragma once
// Holds the running scene of the program: loads it from resources/Scenes by name, ticks it, and reloads
// it when game code asks (Application::ReloadActiveScene) once the current frame has ended.

#include <memory>
#include <string>

#include "core/Scene.h"

namespace crusher {

class SceneHost {
  public:
    explicit SceneHost(std::string sceneName);
    ~SceneHost();
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    // Builds the scene; a LoadError (file, JSON pointer, problem) of the scene, its templates or an asset
    // read while its objects are made propagates and leaves no scene.
    void Load();
    void Tick(float seconds);
    Scene& scene() { return *scene_; }
    bool loaded() const { return scene_ != nullptr; }
    int reloadCount() const { return reloads_; }

  private:
    std::string sceneName_;
    std::unique_ptr<Scene> scene_;
    bool reloadPending_ = false;
    int reloads_ = 0;
};

}  // namespace crusher
