#include "core/SceneObject.h"

#include "core/Scene.h"

namespace crusher {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene) {
    Object::name(std::move(name));
    // The transform is part of the object from the start and has no lifecycle of its own.
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->transform_ = transform.get();
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go before the transform they may read in their destructors.
    behaviours_.clear();
    while (components_.size() > 1) components_.pop_back();
}

void SceneObject::layer(int value) {
    if (value < 0 || value > 31) throw std::out_of_range("A layer is a number from 0 to 31");
    layer_ = value;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.transform_ = transform_;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(ref);
    return ref;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    RefreshActive(parent ? parent->sceneObject().activeInHierarchy() : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive && !destroying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->OnActiveChanged(*this);
    }
    // Copy: OnEnable/OnDisable may re-parent children.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) child->sceneObject().RefreshActive(activeInHierarchy_);
}

}  // namespace crusher
