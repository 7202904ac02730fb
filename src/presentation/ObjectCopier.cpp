#include "presentation/ObjectCopier.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "util/ExtensionsObjects.h"

namespace crusher {

namespace {
SceneObject& CopyTree(SceneObject& original, Transform* parent, const ObjectCopier::Skip& skip) {
    Scene& scene = original.scene();
    // Taken first: the copy may go under the original itself, and must not copy itself in turn.
    const std::vector<Transform*> children = original.transform().children();
    SceneObject& copy = scene.CreateObject(original.name(), parent);
    copy.tag(original.tag());
    copy.layer(original.layer());
    copy.transform().localScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        if (dynamic_cast<const Transform*>(component.get())) continue;
        if (skip && skip(*component)) continue;
        // Unregistered helpers have no fields to copy; the copy goes without them.
        const Component& source = *component;
        if (!TypeRegistry::Instance().Find(typeid(source))) continue;
        Component& made = ExtensionsObjects::CopyComponent(copy, *component);
        made.enabled(component->enabled());
    }
    copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    for (Transform* child : children) CopyTree(child->sceneObject(), &copy.transform(), skip);
    copy.SetActive(original.activeSelf());
    return copy;
}
}  // namespace

SceneObject& ObjectCopier::Copy(SceneObject& original, Transform* parent, const Skip& skip) {
    return CopyTree(original, parent, skip);
}

}  // namespace crusher
