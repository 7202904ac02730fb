/*
 * Keeps one TypeInfo per registered type, reachable by name and by C++ type, and linked to its
 * base through base_. Lookups of fields and methods follow that chain from the derived type
 * upwards. Types enter through Add, which needs the base to be present already, so registration
 * runs from base to derived. types_ owns the entries, while both maps hold plain pointers to them.
 */
#include "core/TypeRegistry.h"

#include <stdexcept>

#include "core/Behaviour.h"
#include "core/Transform.h"

namespace crusher {

// A type counts as its own kind. Comparing addresses is enough because Add keeps a single entry
// per type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        if (t == &other) return true;
    }
    return false;
}

// A name declared in both a base and a derived type appears twice here, whereas FindField returns
// just the derived one. The pointers lead into each type's own vector, so adding fields to a type
// or registering it again invalidates them.
std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& field : (*it)->fields_) out.emplace_back(*it, &field);
    }
    return out;
}

// The nearest declaration wins, and `owner` is left untouched when nothing is found.
const FieldInfo* TypeInfo::FindField(std::string_view name, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const FieldInfo& field : t->fields_) {
            if (field.name == name) {
                if (owner) *owner = t;
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const MethodInfo& method : t->methods_) {
            if (method.name == name) return &method;
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// These entries go through Add directly and get no create_, so isAbstract() is true for them and
// Create() returns null. Each cast_ converts to the exact type before going to void*, because
// field access later casts that void* straight back to the same type.
TypeRegistry::TypeRegistry() {
    TypeInfo& component = Add("Component", typeid(Component), typeid(void));
    component.cast_ = [](Component& c) -> void* { return &c; };
    TypeInfo& transform = Add("Transform", typeid(Transform), typeid(Component));
    transform.cast_ = [](Component& c) -> void* { return &static_cast<Transform&>(c); };
    TypeInfo& behaviour = Add("Behaviour", typeid(Behaviour), typeid(Component));
    behaviour.cast_ = [](Component& c) -> void* { return &static_cast<Behaviour&>(c); };
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& type, const std::type_info& base) {
    const TypeInfo* baseInfo = nullptr;
    if (base != typeid(void)) {
        baseInfo = Find(base);
        if (!baseInfo) throw std::logic_error("Register " + name + ": its base type is not registered yet");
    }
    if (auto it = byType_.find(std::type_index(type)); it != byType_.end()) {
        // Re-registration (a test registering a type twice): start the entry afresh.
        TypeInfo& info = *it->second;
        // The old name has to go before the reset clears info.name_. The entry is overwritten in
        // place, so the base_ pointers of derived types stay valid.
        byName_.erase(info.name_);
        info = TypeInfo{};
        info.name_ = name;
        info.type_ = std::type_index(type);
        info.base_ = baseInfo;
        byName_[info.name_] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name_ = std::move(name);
    info->type_ = std::type_index(type);
    info->base_ = baseInfo;
    TypeInfo& ref = *info;
    byName_[ref.name_] = &ref;
    byType_[ref.type_] = &ref;
    // Moving the unique_ptr leaves the TypeInfo where it is, so `ref` and the map pointers hold
    // even when types_ grows.
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

// Component is polymorphic, so typeid gives the object's dynamic type, not Component.
const TypeInfo* TypeRegistry::Find(const Component& component) const {
    return Find(typeid(component));
}

// An unregistered type gets 0, the same order as a registered one that sets none.
int TypeRegistry::ExecutionOrderOf(const std::type_info& type) const {
    const TypeInfo* info = Find(type);
    return info ? info->executionOrder() : 0;
}

const MethodInfo* TypeRegistry::FindMethod(const std::type_info& type, std::string_view method) const {
    const TypeInfo* info = Find(type);
    return info ? info->FindMethod(method) : nullptr;
}

std::string TypeRegistry::NameOf(const std::type_info& type) const {
    const TypeInfo* info = Find(type);
    return info ? info->name() : TypeNameOf(type);
}

}  // namespace crusher
