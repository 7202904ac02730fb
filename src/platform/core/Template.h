#pragma once
// A tree of scene objects read from a file under resources/Templates (or a scene under resources/Scenes),
// parsed and validated once and built into a scene any number of times. References between objects of
// the file resolve to the objects of each new instance.
//
// File form of one object (a template file is one object; a scene file is {"objects": [ ... ]}):
//   { "id": "belt", "name": "Belt", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"type": "ConveyorBelt", "enabled": true, "beltSpeed": 2.5, ...} ],
//     "children": [ ... ] }
// or an instance of another template: { "id": "pad", "template": "Field/LaunchPad", "position": [...] }.

#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/MathTypes.h"
#include "core/TemplateRef.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Scene;
class SceneObject;
class Transform;

class Template {
  public:
    struct FieldValue {
        const TypeInfo* owner;  // the type that declares the field
        const FieldInfo* field;
        std::any value;
    };
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<FieldValue> fields;
    };
    struct ObjectSpec {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        std::optional<Vector3> position, scale;
        std::optional<Quaternion> rotation;
        int parent = -1;  // index of the parent entry; parents come before their children
        std::vector<ComponentSpec> components;
        TemplateRef nested;  // this object is an instance of another template
    };

    // Parses a file's JSON; throws LoadError naming `file`, the JSON pointer and the problem.
    // `loading` lists the templates being read around this one (to refuse cycles).
    static TemplateRef Parse(const Json& document, std::string file,
                             std::vector<std::string>* loading = nullptr);

    const std::string& file() const { return file_; }
    const std::vector<ObjectSpec>& objects() const { return objects_; }
    std::size_t rootCount() const { return roots_.size(); }

    // Whether the first root carries a component of (or derived from) the type.
    bool RootHas(const TypeInfo& type) const;
    template <class T>
    bool RootHas() const {
        const TypeInfo* type = TypeRegistry::Instance().Of<T>();
        return type && RootHas(*type);
    }

    // Builds the first root's tree. Without a pose the root takes its authored local pose under `parent`;
    // with one, that world pose.
    SceneObject& Instantiate(Scene& scene, const Vector3* position, const Quaternion* rotation,
                             Transform* parent) const;
    // Builds every root (a scene file).
    std::vector<SceneObject*> InstantiateAll(Scene& scene) const;

  private:
    std::vector<SceneObject*> Build(Scene& scene, bool allRoots, Transform* parent) const;
    int ParseObject(const Json& json, int parent, LoadContext& context, bool isRoot);
    void ParseComponent(const Json& json, ObjectSpec& object, LoadContext& context);
    void CheckReferences(const LoadContext& context) const;
    const ObjectSpec& Resolved(int index) const;

    std::string file_;
    std::vector<ObjectSpec> objects_;
    std::vector<int> roots_;
    std::vector<int> slots_;
};

}  // namespace crusher
