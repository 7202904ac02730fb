#pragma once
// Scene object helpers of Extensions: the last child, layer-mask membership and copying a component
// through the reflection registry.

#include <type_traits>

#include "core/Component.h"

namespace crusher {

class SceneObject;
class Transform;

class ExtensionsObjects {
  public:
    // The last direct child; std::out_of_range for an object without children.
    static Transform& GetLastChild(const Transform& transform);

    // Whether the mask has the bit of the object's layer. Tested unsigned, so layer 31 (the sign bit)
    // counts like any other.
    static bool IsInLayerMask(const SceneObject& obj, int layerMask);

    // Adds to `destination` a component of exactly `original`'s type and copies every reflected field
    // into it, base fields first; the copy wakes with the copied values. The type must be registered
    // and constructible: std::invalid_argument otherwise.
    static Component& CopyComponent(SceneObject& destination, Component& original);
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T& CopyComponent(SceneObject& destination, T& original) {
        return static_cast<T&>(CopyComponent(destination, static_cast<Component&>(original)));
    }
};

}  // namespace crusher
