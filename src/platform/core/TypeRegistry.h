#pragma once
// The reflection registry: for every component type, its name, its base, the order of its Start step,
// its fields under their design names (read from scene and template files, copied by CopyComponent)
// and its named methods (scheduled calls and events bound in files).
//
//   void Crusher::Reflect(TypeBuilder<Crusher>& type) {
//       type.Field("speed", &Crusher::speed).Field("landPoint", &Crusher::landPoint).Method("Merge", ...);
//   }
//   TypeRegistry::Instance().Register<Crusher, Behaviour>("Crusher");

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "core/FieldCodec.h"
#include "core/FieldInfo.h"
#include "core/Json.h"
#include "core/LoadContext.h"
#include "core/StringHash.h"

namespace crusher {

class TypeInfo {
  public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    int executionOrder() const { return executionOrder_; }
    bool IsA(const TypeInfo& other) const;
    bool isAbstract() const { return !create_; }
    std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }
    // The address of this type's part of `component` (which must be of this type or derived from it).
    void* Cast(Component& component) const { return cast_(component); }

    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    // Base fields first.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    // Searches this type, then its bases; the declaring type comes back in `owner`.
    const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
    // The most derived registration of the name.
    const MethodInfo* FindMethod(std::string_view name) const;

  private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::type_index type_ = typeid(void);
    const TypeInfo* base_ = nullptr;
    int executionOrder_ = 0;
    std::function<std::unique_ptr<Component>()> create_;
    void* (*cast_)(Component&) = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

// Declares fields of a component or of a plain record (a struct held inline in a component's field).
template <class T>
class FieldBuilder {
  public:
    explicit FieldBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // `member` may be declared in a base of T.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> FieldBuilder& Field(std::string name, M Owner::*member);

  private:
    std::vector<FieldInfo>& fields_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info), fields_(info.fields_) {}

    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Field(std::string name, M Owner::*member) {
        fields_.Field(std::move(name), member);
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info_.methods_.push_back(
            {std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    TypeBuilder& Method(std::string name, std::function<void(T&)> method) {
        info_.methods_.push_back(
            {std::move(name), [method = std::move(method)](Component& c) { method(static_cast<T&>(c)); }});
        return *this;
    }
    // Start steps run in ascending order (then in creation order); the default is 0.
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder_ = order;
        return *this;
    }

  private:
    TypeInfo& info_;
    FieldBuilder<T> fields_;
};

class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    // Registers T (deriving from Base, registered before it) and runs T::Reflect when T declares one.
    // Registering a type again replaces its entry.
    template <class T, class Base>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(std::move(name), typeid(T), typeid(Base));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        info.cast_ = [](Component& c) -> void* { return &static_cast<T&>(c); };
        TypeBuilder<T> builder(info);
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) T::Reflect(builder);
        return builder;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(typeid(T));
    }
    // For a component instance: its own type, or its nearest registered base when it has none.
    const TypeInfo* Find(const Component& component) const;

    int ExecutionOrderOf(const std::type_info& type) const;
    const MethodInfo* FindMethod(const std::type_info& type, std::string_view method) const;
    std::string NameOf(const std::type_info& type) const;

  private:
    TypeRegistry();
    TypeInfo& Add(std::string name, const std::type_info& type, const std::type_info& base);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
template <class M, class Owner>
requires std::is_base_of_v<Owner, T> FieldBuilder<T>
&FieldBuilder<T>::Field(std::string name, M Owner::*inherited) {
    using Prepared = typename Codec<M>::Prepared;
    M T::*member = inherited;
    FieldInfo field;
    field.name = std::move(name);
    field.parse = [](const Json& json, LoadContext& context) -> std::any {
        return Codec<M>::Parse(json, context);
    };
    field.apply = [member](void* owner, const std::any& value, const BuildContext& build) {
        Codec<M>::Apply(static_cast<T*>(owner)->*member, std::any_cast<const Prepared&>(value), build);
    };
    field.copy = [member](void* destination, const void* source) {
        static_cast<T*>(destination)->*member = static_cast<const T*>(source)->*member;
    };
    fields_.push_back(std::move(field));
    return *this;
}

}  // namespace crusher
