#pragma once
// An object of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// The Scene owns every SceneObject; code holds them through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

namespace crusher {

class Scene;
class Behaviour;

class SceneObject final : public Object {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }

    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void layer(int value);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active, and not being destroyed.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    // Adds a component; it is awake (and enabled, started before the next frame) at once when the object
    // is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) out.push_back(typed);
        }
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) return own;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->sceneObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours among the components, in the same order: found once, as each is attached.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  private:
    friend class Scene;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_) {
            for (T* c : GetComponents<T>()) out.push_back(c);
        }
        for (Transform* child : transform_->children())
            child->sceneObject().CollectInChildren(out, includeInactive);
    }
    void RefreshActive(bool parentActive);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool freed_ = false;          // OnDestroy ran; the scene frees it at the end of the frame
    std::uint64_t sequence_ = 0;  // creation order, for stable iteration
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace crusher
