/*
 * Looks up children, tests layers and duplicates components. Copying finds the runtime type in the
 * registry, creates an instance, attaches it inside a build scope and then copies the fields one
 * by one. Both refusals come before the destination is touched, so a failed lookup or creation
 * leaves it unchanged.
 */
#include "util/ExtensionsObjects.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace crusher {

Transform& ExtensionsObjects::GetLastChild(const Transform& transform) {
    if (transform.childCount() == 0) {
        throw std::out_of_range("GetLastChild: '" + transform.sceneObject().name() + "' has no children");
    }
    return transform.GetChild(transform.childCount() - 1);
}

bool ExtensionsObjects::IsInLayerMask(const SceneObject& obj, int layerMask) {
    // Shifts the layer's bit down to bit 0: layer 5 matches a mask of 32. The layer must lie in 0
    // to 31, as a larger shift is undefined.
    return ((static_cast<std::uint32_t>(layerMask) >> obj.layer()) & 1u) != 0;
}

Component& ExtensionsObjects::CopyComponent(SceneObject& destination, Component& original) {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeid(original));
    if (!type) {
        throw std::invalid_argument("CopyComponent: " + TypeNameOf(typeid(original)) +
                                    " is not a registered type, so its fields cannot be copied");
    }
    std::unique_ptr<Component> created = type->Create();
    if (!created) {
        throw std::invalid_argument("CopyComponent: " + type->name() + " cannot be created from code");
    }
    // Fields are copied before the new component wakes, so its Awake sees the copied values.
    struct BuildScope {
        Scene& scene;
        explicit BuildScope(Scene& s) : scene(s) { scene.BeginBuild(); }
        // Closes the build on every exit, including an exception from a field copy.
        ~BuildScope() { scene.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    } build(destination.scene());
    // Ownership passes to the destination; the reference is for filling in and returning.
    Component& copy = destination.AddComponent(std::move(created));
    // Each field comes with the type that declares it, and both components are cast to that type
    // before the copy.
    for (const auto& [owner, field] : type->AllFields())
        field->copy(owner->Cast(copy), owner->Cast(original));
    return copy;
}

}  // namespace crusher
