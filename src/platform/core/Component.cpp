/*
 * Reaches the scene and tag through the owner, which must be set; enabled also works without one,
 * then changing only the flag.
 */
#include "core/Component.h"

#include "core/Scene.h"

namespace crusher {

Component::~Component() = default;

Scene& Component::scene() const {
    return owner_->scene();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (owner_) owner_->scene().OnEnabledChanged(*this);
}

}  // namespace crusher
