#pragma once
// An engine subsystem that joins a scene's frame loop (physics world, UI pointer dispatch, renderer).
// Created on first use through Scene::GetSystem<T>() and destroyed with the scene, after its objects.

namespace crusher {

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // Start of the frame: poll input, dispatch pointer events.
    virtual void OnFrameStart() {}
    // One physics step, after the behaviours' physics-step callbacks.
    virtual void OnPhysicsStep(float stepSeconds) { (void)stepSeconds; }
    // After the behaviours' late callbacks.
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    // Before the scene frees its objects.
    virtual void OnSceneClosing() {}
};

}  // namespace crusher
