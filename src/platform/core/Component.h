#pragma once
// A component lives on one SceneObject and shares its lifetime. Every component follows the same
// activation rules: Awake once when its object is first active; OnEnable/OnDisable whenever it starts or
// stops being active and enabled; Start once, before the first frame it is active and enabled;
// OnDestroy when it is destroyed after having been awake.

#include <string_view>
#include <vector>

#include "core/Ref.h"

namespace crusher {

class SceneObject;
class Transform;
class Scene;

class Component : public Object {
  public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    bool CompareTag(std::string_view tag) const;

    // The enabled flag; Transform ignores it. Switching it calls OnEnable/OnDisable as needed.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }
    // Destroyed, and gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle. Override what the component needs; the scene calls these.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, cached: read on every hot path
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyedCalled_ = false;
};

}  // namespace crusher
