#pragma once
// Copies a scene object and everything below it, component by component through their reflected fields.
// References inside the copy still name the original's objects: fine for the UI elements copied here,
// which hold none.

#include <functional>

namespace crusher {

class Component;
class SceneObject;
class Transform;

class ObjectCopier {
  public:
    // Returns true for components that the copy leaves out.
    using Skip = std::function<bool(const Component&)>;

    // The copy goes under `parent` at the original's world position and rotation.
    static SceneObject& Copy(SceneObject& original, Transform* parent, const Skip& skip = {});
};

}  // namespace crusher
