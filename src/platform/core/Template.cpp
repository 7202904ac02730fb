/*
 * Turns the JSON of a template or scene file into a flat list of object entries, then builds live
 * scene objects from that list as often as asked. Parse fills the list through ParseObject and
 * ParseComponent, with each parent ahead of its children, then resolves references to entry
 * indices and checks them, so bad input fails at load with its place in the file. Build later
 * walks the same list twice, first creating objects and components, then applying field values,
 * inside a BeginBuild/EndBuild pair. Instantiate and InstantiateAll are the ways into it, and an
 * entry that names another template is built by that template's own Instantiate.
 */
#include "core/Template.h"

#include <filesystem>

#include "core/Layers.h"
#include "core/Scene.h"

namespace crusher {

namespace {
// Drops the folder and the last extension, so "Field/LaunchPad.json" gives "LaunchPad".
std::string StemOf(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

template <class T>
T ParseWith(const Json& json, LoadContext& context, std::string_view key) {
    // The scope has to be a named variable: it keeps the key on the context's path until the value
    // is parsed, so an error points at that key.
    auto scope = context.At(key);
    return Codec<T>::Parse(json, context);
}
}  // namespace

// An "objects" key marks a scene file with a list of roots; otherwise the whole document is a
// single root. Both forms end in the same entry list.
TemplateRef Template::Parse(const Json& document, std::string file, std::vector<std::string>* loading) {
    auto result = std::make_shared<Template>();
    result->file_ = file;
    LoadContext context(std::move(file));
    context.loading = loading;
    if (!document.is_object()) context.Fail("expected an object, found " + JsonKindName(document));

    if (document.contains("objects")) {
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() != "objects") {
                // The scope is opened on the offending key, so the error points at it and not at
                // the document.
                auto scope = context.At(it.key());
                context.Fail("a scene file holds only \"objects\"");
            }
        }
        auto scope = context.At("objects");
        const Json& roots = document["objects"];
        if (!roots.is_array()) context.Fail("expected a list of objects");
        for (std::size_t i = 0; i < roots.size(); ++i) {
            auto at = context.At(i);
            // The root's index is added only after ParseObject returns, so roots_ is still empty
            // while the first root is read. ParseObject relies on this to pick the default name.
            result->roots_.push_back(result->ParseObject(roots[i], -1, context, true));
        }
    } else {
        result->roots_.push_back(result->ParseObject(document, -1, context, true));
    }
    if (result->roots_.empty()) context.Fail("the file holds no objects");
    // Slots can be resolved only once every object is read, because a reference may name an id
    // that appears later in the file. CheckReferences reads slots_, so it comes after.
    result->slots_ = context.ResolveSlots();
    result->CheckReferences(context);
    return result;
}

// Reads one object and, by recursion, its children, and returns the object's index in objects_.
// Entries end up in depth-first order, which Build needs to find a parent already built and to cut
// out the first root's subtree.
int Template::ParseObject(const Json& json, int parent, LoadContext& context, bool isRoot) {
    if (!json.is_object()) context.Fail("expected an object, found " + JsonKindName(json));
    const int index = static_cast<int>(objects_.size());
    // Reserves the place before any child is read, so a parent's index is lower than its
    // children's. The data is gathered in a local entry, since growing objects_ can move its
    // elements.
    objects_.emplace_back();
    ObjectSpec entry;
    entry.parent = parent;
    // The first root is named after the file and other objects "Object", until an id, a name or a
    // nested template replaces it below.
    entry.name = isRoot && parent < 0 && roots_.empty() ? StemOf(file_) : "Object";

    static const std::vector<std::string_view> kKeys = {"id",         "name",     "tag",      "layer",
                                                        "active",     "position", "rotation", "scale",
                                                        "components", "children", "template"};
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Unknown keys are refused, so a misspelt key fails the load and is not silently ignored.
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            auto scope = context.At(it.key());
            context.Fail("unknown key \"" + it.key() +
                         "\" (an object has id, name, tag, layer, active, position, "
                         "rotation, scale, components, children or template)");
        }
    }
    if (json.contains("id")) {
        const auto id = ParseWith<std::string>(json["id"], context, "id");
        auto scope = context.At("id");
        context.DeclareId(id, index);
        // The id doubles as the name; the explicit "name" is read afterwards and therefore wins.
        entry.name = id;
    }
    if (json.contains("name")) entry.name = ParseWith<std::string>(json["name"], context, "name");
    if (json.contains("tag")) entry.tag = ParseWith<std::string>(json["tag"], context, "tag");
    if (json.contains("layer")) {
        auto scope = context.At("layer");
        const Json& layer = json["layer"];
        if (layer.is_string()) {
            auto named = Layers::NameToLayer(layer.get<std::string>());
            if (!named) context.Fail("no layer is named " + layer.dump());
            entry.layer = *named;
        } else {
            entry.layer = Codec<int>::Parse(layer, context);
            // The same range that SceneObject::layer enforces by throwing, checked here so that a
            // bad number fails at load with its place in the file.
            if (entry.layer < 0 || entry.layer > 31) context.Fail("a layer is a number from 0 to 31");
        }
    }
    if (json.contains("active")) entry.active = ParseWith<bool>(json["active"], context, "active");
    if (json.contains("position")) entry.position = ParseWith<Vector3>(json["position"], context, "position");
    if (json.contains("rotation"))
        entry.rotation = ParseWith<Quaternion>(json["rotation"], context, "rotation");
    if (json.contains("scale")) entry.scale = ParseWith<Vector3>(json["scale"], context, "scale");

    if (json.contains("template")) {
        if (json.contains("components") || json.contains("children")) {
            auto scope = context.At("template");
            context.Fail("an instance of a template cannot declare components or children of its own");
        }
        entry.nested = ParseWith<TemplateRef>(json["template"], context, "template");
        // A nested instance takes its name from "name", then "id", then the stem of the template's
        // file.
        if (!json.contains("name") && !json.contains("id")) entry.name = StemOf(entry.nested->file());
    }
    if (json.contains("components")) {
        auto scope = context.At("components");
        const Json& components = json["components"];
        if (!components.is_array()) context.Fail("expected a list of components");
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto at = context.At(i);
            ParseComponent(components[i], entry, context);
        }
    }
    // The entry is stored before the children are read, as their recursion appends to objects_.
    objects_[static_cast<std::size_t>(index)] = std::move(entry);
    if (json.contains("children")) {
        auto scope = context.At("children");
        const Json& children = json["children"];
        if (!children.is_array()) context.Fail("expected a list of objects");
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto at = context.At(i);
            // The returned index isn't needed: the child records its parent's index, and Build
            // links the two from that.
            ParseObject(children[i], index, context, false);
        }
    }
    return index;
}

// Looks up the component's type and parses each field into a typed value once; Build applies these
// stored values to every new instance.
void Template::ParseComponent(const Json& json, ObjectSpec& object, LoadContext& context) {
    if (!json.is_object() || !json.contains("type")) context.Fail("a component needs a \"type\"");
    std::string typeName;
    {
        auto scope = context.At("type");
        if (!json["type"].is_string()) context.Fail("expected the name of a component type");
        typeName = json["type"].get<std::string>();
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
        auto scope = context.At("type");
        context.Fail("unknown component type \"" + typeName + "\"");
    }
    // SceneObject's constructor already makes a Transform, so a second one is refused; the pose
    // comes from the object's position, rotation and scale keys.
    if (type->isAbstract() || typeName == "Transform") {
        auto scope = context.At("type");
        context.Fail("\"" + typeName + "\" cannot be added to an object");
    }
    ComponentSpec entry;
    entry.type = type;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") continue;
        auto scope = context.At(it.key());
        if (it.key() == "enabled") {
            entry.enabled = Codec<bool>::Parse(it.value(), context);
            continue;
        }
        const TypeInfo* owner = nullptr;
        // FindField also reports the type that declares the field. It is kept beside the value
        // because Build must cast the instance to that type before applying it.
        const FieldInfo* field = type->FindField(it.key(), &owner);
        if (!field) context.Fail(typeName + " has no field \"" + it.key() + "\"");
        entry.fields.push_back({owner, field, field->parse(it.value(), context)});
    }
    object.components.push_back(std::move(entry));
}

// A nested entry has no components of its own, so questions about components go to the first entry
// of its template, which is that template's first root.
const Template::ObjectSpec& Template::Resolved(int index) const {
    const ObjectSpec& entry = objects_[static_cast<std::size_t>(index)];
    return entry.nested ? entry.nested->objects_.front() : entry;
}

void Template::CheckReferences(const LoadContext& context) const {
    for (const auto& check : context.checks()) {
        if (!check.required) continue;
        const int object = slots_[static_cast<std::size_t>(check.slot)];
        const ObjectSpec& entry = Resolved(object);
        int matches = 0;
        for (const auto& component : entry.components) {
            if (component.type->IsA(*check.required)) ++matches;
        }
        // check.component counts from zero among the matching components. A value of 1 asks for
        // the second match, so an object with one match fails (1 <= 1) and the message says "only
        // 1".
        if (matches <= check.component) {
            // Thrown directly with the pointer saved in the check, because the scopes that led to
            // the reference have closed by now.
            throw LoadError(
                file_, check.pointer,
                "the object \"" + objects_[static_cast<std::size_t>(object)].name + "\" has " +
                    (matches == 0 ? "no " + check.required->name()
                                  : "only " + std::to_string(matches) + " " + check.required->name()));
        }
    }
}

bool Template::RootHas(const TypeInfo& type) const {
    // front() is valid because Parse rejects a file without roots.
    const ObjectSpec& root = Resolved(roots_.front());
    for (const auto& component : root.components) {
        if (component.type->IsA(type)) return true;
    }
    return false;
}

std::vector<SceneObject*> Template::Build(Scene& scene, bool allRoots, Transform* parent) const {
    // Objects of this build, by entry index; a single-root build takes the first root's subtree, which
    // the depth-first order keeps contiguous.
    const std::size_t end =
        allRoots || roots_.size() == 1 ? objects_.size() : static_cast<std::size_t>(roots_[1]);
    // Sized for all entries, so a resolved slot can index it even in a single-root build; entries
    // past end stay null.
    std::vector<SceneObject*> built(objects_.size(), nullptr);
    scene.BeginBuild();
    struct EndBuildGuard {
        Scene& scene;
        // A destructor closes the build, so EndBuild also runs when creating an object or applying
        // a field throws.
        ~EndBuildGuard() { scene.EndBuild(); }
    } guard{scene};

    for (std::size_t i = 0; i < end; ++i) {
        const ObjectSpec& entry = objects_[i];
        Transform* under =
            entry.parent >= 0 ? &built[static_cast<std::size_t>(entry.parent)]->transform() : parent;
        SceneObject* object;
        if (entry.nested) {
            object = &entry.nested->Instantiate(scene, nullptr, nullptr, under);
            object->name(entry.name);
        } else {
            object = &scene.CreateObject(entry.name, under);
            object->tag(entry.tag);
            object->layer(entry.layer);
        }
        Transform& transform = object->transform();
        // Only the parts of the pose written in the file are set, so a nested instance otherwise
        // keeps the pose from its own template.
        if (entry.position) transform.localPosition(*entry.position);
        if (entry.rotation) transform.localRotation(*entry.rotation);
        if (entry.scale) transform.localScale(*entry.scale);
        if (!entry.active) object->SetActive(false);
        for (const auto& component : entry.components) {
            auto instance = component.type->Create();
            // Set before attaching, so the component joins the object with its final enabled
            // state.
            instance->enabled(component.enabled);
            object->AddComponent(std::move(instance));
        }
        built[i] = object;
    }

    // Fields wait for a second pass because a reference may point to an object later in the list,
    // which must exist first.
    const BuildContext context{built, slots_};
    for (std::size_t i = 0; i < end; ++i) {
        const ObjectSpec& entry = objects_[i];
        if (entry.nested) continue;
        // Components of this entry are the object's components after the transform, in order.
        const auto& components = built[i]->components();
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            // Index 0 holds the Transform, so the entry's component 0 is the object's component 1.
            Component& instance = *components[c + 1];
            for (const auto& value : entry.components[c].fields) {
                value.field->apply(value.owner->Cast(instance), value.value, context);
            }
        }
    }
    built.resize(end);
    return built;
}

SceneObject& Template::Instantiate(Scene& scene, const Vector3* position, const Quaternion* rotation,
                                   Transform* parent) const {
    // The root's pose is set before any Awake runs, so behaviours wake where they will live.
    scene.BeginBuild();
    // This outer pair encloses the one in Build, so the build stays open until the pose below is
    // set.
    struct EndBuildGuard {
        Scene& scene;
        ~EndBuildGuard() { scene.EndBuild(); }
    } guard{scene};
    SceneObject& root = *Build(scene, false, parent).front();
    if (position || rotation) {
        Transform& transform = root.transform();
        // The half of the pose that isn't given keeps the root's current world value.
        transform.SetPositionAndRotation(position ? *position : transform.position(),
                                         rotation ? *rotation : transform.rotation());
    }
    return root;
}

std::vector<SceneObject*> Template::InstantiateAll(Scene& scene) const {
    std::vector<SceneObject*> built = Build(scene, true, nullptr);
    std::vector<SceneObject*> roots;
    // A full build covers every entry, so each root index is valid in built.
    for (int root : roots_) roots.push_back(built[static_cast<std::size_t>(root)]);
    return roots;
}

}  // namespace crusher
