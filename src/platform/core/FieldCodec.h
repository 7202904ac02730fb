/*
 * Selects a codec at compile time from the C++ type of a field. Codecs nest: a list, dictionary or
 * record calls the codecs of its parts and stores their prepared values, so a list of references
 * becomes a list of LocalRef. Parse sees a LoadContext and no objects, while Apply gets a
 * BuildContext whose objects can be resolved; that is why references are prepared as slots. Apply
 * takes the prepared value as const, so one parsed file can be applied to many instances. The
 * constraints must stay disjoint, or a type would match two codecs.
 */
#pragma once
// How each field type is read from a scene or template file. Codec<T>::Parse validates the JSON once,
// when the file is read, into a prepared value; Codec<T>::Apply writes it into a new instance.
//
// File forms: numbers, booleans and texts as JSON; colours as [r, g, b(, a)] or "#RRGGBB(AA)"; vectors
// as arrays; rotations as Euler degrees [x, y, z]; enumerations by member name; lists as arrays;
// dictionaries as objects keyed by member names; references to objects of the same file as
// {"ref": "id"} (with "index" to pick among several components of the referenced type); templates as
// their path under Templates/; events as [{"target": {"ref": "id"}, "method": "Name"}].

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EnumTraits.h"
#include "core/Event.h"
#include "core/FieldInfo.h"
#include "core/Json.h"
#include "core/LoadContext.h"
#include "core/MathTypes.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/TemplateRef.h"

namespace crusher {

// Declared by name only; the full definition must be visible where the codec of a record is
// instantiated.
template <class T>
class FieldBuilder;

std::string JsonKindName(const Json& json);
Color ParseColor(const Json& json, LoadContext& context);
float ParseFloat(const Json& json, LoadContext& context);
long long ParseInteger(const Json& json, LoadContext& context);
// `required` is recorded with the reference for a later check; null means that any object will do.
LocalRef ParseLocalRef(const Json& json, LoadContext& context, const TypeInfo* required);
TemplateRef ParseTemplateRef(const Json& json, LoadContext& context);
// The method stays a name here because the component that will receive the call is only found when
// the objects exist.
struct PreparedBinding {
    LocalRef target;
    std::string method;
    const TypeInfo* component = nullptr;  // the type named in the file, if any
};
std::vector<PreparedBinding> ParseEvent(const Json& json, LoadContext& context);
void ApplyEvent(Event& event, const std::vector<PreparedBinding>& bindings, const BuildContext& build);
const TypeInfo* RegisteredTypeOf(const std::type_info& type);

// Left undefined on purpose of the lookup: a field type without a codec fails to compile instead
// of being skipped at run time.
template <class T>
struct Codec;

// Strict about the JSON type: 0, 1 and "true" are refused.
template <>
struct Codec<bool> {
    using Prepared = bool;
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_boolean()) context.Fail("expected true or false, found " + JsonKindName(json));
        return json.get<bool>();
    }
    static void Apply(bool& out, const Prepared& value, const BuildContext&) { out = value; }
};

// bool counts as an integral type in C++, so it is excluded here to keep flags out of the number
// parser. Character types do match and are read as numbers.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    using Prepared = T;
    static Prepared Parse(const Json& json, LoadContext& context) {
        const long long value = ParseInteger(json, context);
        if (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
            static_cast<unsigned long long>(value) >
                static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
            context.Fail("the number " + std::to_string(value) + " is out of range");
        }
        return static_cast<T>(value);
    }
    static void Apply(T& out, const Prepared& value, const BuildContext&) { out = value; }
};

// Whole JSON numbers are accepted as well, so 5 and 5.0 give the same field value.
template <class T>
requires std::is_floating_point_v<T>
struct Codec<T> {
    using Prepared = T;
    static Prepared Parse(const Json& json, LoadContext& context) {
        return static_cast<T>(ParseFloat(json, context));
    }
    static void Apply(T& out, const Prepared& value, const BuildContext&) { out = value; }
};

template <>
struct Codec<std::string> {
    using Prepared = std::string;
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_string()) context.Fail("expected a text, found " + JsonKindName(json));
        return json.get<std::string>();
    }
    static void Apply(std::string& out, const Prepared& value, const BuildContext&) { out = value; }
};

template <>
struct Codec<Color> {
    using Prepared = Color;
    static Prepared Parse(const Json& json, LoadContext& context) { return ParseColor(json, context); }
    static void Apply(Color& out, const Prepared& value, const BuildContext&) { out = value; }
};

// The length must match exactly: for N = 3, [1, 2] is refused rather than padded with a zero.
template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    using Prepared = Vec;
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
            context.Fail("expected an array of " + std::to_string(N) + " numbers, found " +
                         JsonKindName(json));
        }
        Vec out{};
        for (int i = 0; i < N; ++i) {
            // Adds the element's index to the pointer, so a bad second number is reported at /1
            // below the vector. The guard pops it again at the end of each pass.
            auto scope = context.At(static_cast<std::size_t>(i));
            out[i] = ParseFloat(json[static_cast<std::size_t>(i)], context);
        }
        return out;
    }
    static void Apply(Vec& out, const Prepared& value, const BuildContext&) { out = value; }
};

template <>
struct Codec<Quaternion> {
    using Prepared = Quaternion;
    // Converting here means the work is done once per file, and each instance just copies the
    // finished quaternion. An array of four quaternion components is refused by the vector codec.
    static Prepared Parse(const Json& json, LoadContext& context) {
        return EulerToQuaternion(Codec<Vector3>::Parse(json, context));
    }
    static void Apply(Quaternion& out, const Prepared& value, const BuildContext&) { out = value; }
};

template <NamedEnum E>
struct Codec<E> {
    using Prepared = E;
    // Separate from Parse because dictionary keys arrive as plain strings, not as JSON values.
    // Names must match exactly, including case. No return follows Fail because it is declared
    // noreturn.
    static E FromName(const std::string& name, LoadContext& context) {
        if (auto value = EnumFromName<E>(name)) return *value;
        context.Fail("\"" + name + "\" is not one of " + EnumNameList<E>());
    }
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_string())
            context.Fail("expected one of " + EnumNameList<E>() + ", found " + JsonKindName(json));
        return FromName(json.get<std::string>(), context);
    }
    static void Apply(E& out, const Prepared& value, const BuildContext&) { out = value; }
};

// The element codec decides the prepared type, so lists of lists or of records need no code of
// their own.
template <class T>
struct Codec<std::vector<T>> {
    using Prepared = std::vector<typename Codec<T>::Prepared>;
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_array()) context.Fail("expected a list, found " + JsonKindName(json));
        Prepared out;
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = context.At(i);
            out.push_back(Codec<T>::Parse(json[i], context));
        }
        return out;
    }
    static void Apply(std::vector<T>& out, const Prepared& value, const BuildContext& build) {
        // Clearing first makes resize create every element anew. Without it, a record element
        // would keep old values in the fields that the file leaves out.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) Codec<T>::Apply(out[i], value[i], build);
    }
};

// Dictionaries keyed by enumeration names (or by plain texts).
template <class K, class V>
requires(NamedEnum<K> || std::is_same_v<K, std::string>) struct Codec<std::map<K, V>> {
    using Prepared = std::vector<std::pair<K, typename Codec<V>::Prepared>>;
    // Prepared entries are a vector of pairs, since they are only walked through in order and
    // never looked up; the map is built in Apply.
    static Prepared Parse(const Json& json, LoadContext& context) {
        if (!json.is_object()) context.Fail("expected an object of entries, found " + JsonKindName(json));
        Prepared out;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = context.At(it.key());
            K key;
            // The branch must be chosen at compile time: the codec for std::string has no
            // FromName, so an ordinary if would not compile for text keys.
            if constexpr (NamedEnum<K>) {
                key = Codec<K>::FromName(it.key(), context);
            } else {
                key = it.key();
            }
            out.emplace_back(key, Codec<V>::Parse(it.value(), context));
        }
        return out;
    }
    static void Apply(std::map<K, V>& out, const Prepared& value, const BuildContext& build) {
        // Entries from before are dropped, not merged. out[key] then creates a fresh value for the
        // codec to fill.
        out.clear();
        for (const auto& [key, prepared] : value) Codec<V>::Apply(out[key], prepared, build);
    }
};

template <>
struct Codec<Ref<SceneObject>> {
    using Prepared = LocalRef;
    // Passing no required type leaves just the id to be checked, as the field needs the object
    // itself and no particular component.
    static Prepared Parse(const Json& json, LoadContext& context) {
        return ParseLocalRef(json, context, nullptr);
    }
    static void Apply(Ref<SceneObject>& out, const Prepared& value, const BuildContext& build) {
        out = Ref<SceneObject>(build.Resolve(value));
    }
};

template <>
struct Codec<Ref<Transform>> {
    using Prepared = LocalRef;
    static Prepared Parse(const Json& json, LoadContext& context) {
        return ParseLocalRef(json, context, nullptr);
    }
    static void Apply(Ref<Transform>& out, const Prepared& value, const BuildContext& build) {
        SceneObject* object = build.Resolve(value);
        // Resolve returns null for an empty reference, so the object is tested before its
        // transform is asked for.
        out = object ? Ref<Transform>(object->transform()) : Ref<Transform>();
    }
};

// A component of an object of the same file: the first one of the field's type, or the one at "index".
template <class T>
requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>) struct Codec<Ref<T>> {
    using Prepared = LocalRef;
    static Prepared Parse(const Json& json, LoadContext& context) {
        // Records the component type with the reference, so that a check can be made against the
        // object once the file is read.
        return ParseLocalRef(json, context, RegisteredTypeOf(typeid(T)));
    }
    static void Apply(Ref<T>& out, const Prepared& value, const BuildContext& build) {
        SceneObject* object = build.Resolve(value);
        if (!object) {
            out.reset();
            return;
        }
        const auto matches = object->GetComponents<T>();
        // The index counts matches of T, not all components: with two matches, index 1 takes the
        // second and index 2 gives an empty Ref. The cast to an unsigned type relies on
        // LoadContext::Reference having refused negative indices.
        out = static_cast<std::size_t>(value.component) < matches.size()
                  ? Ref<T>(matches[static_cast<std::size_t>(value.component)])
                  : Ref<T>();
    }
};

template <>
struct Codec<TemplateRef> {
    using Prepared = TemplateRef;
    // The nested template is loaded during parsing, so a missing one fails while the outer file is
    // read and Apply needs nothing from the BuildContext.
    static Prepared Parse(const Json& json, LoadContext& context) { return ParseTemplateRef(json, context); }
    static void Apply(TemplateRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

template <>
struct Codec<Event> {
    using Prepared = std::vector<PreparedBinding>;
    static Prepared Parse(const Json& json, LoadContext& context) { return ParseEvent(json, context); }
    static void Apply(Event& out, const Prepared& value, const BuildContext& build) {
        ApplyEvent(out, value, build);
    }
};

// A plain record held inline in a component, declaring its fields with a static Reflect(FieldBuilder<T>&).
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Component, T> && requires(FieldBuilder<T> & builder) {
    // Only asks whether the call compiles. Component types are ruled out even if they have a
    // matching Reflect, so they cannot be embedded as records.
    T::Reflect(builder);
};

const std::vector<FieldInfo>& RecordFieldsOf(const std::type_info& type,
                                             const std::function<void(std::vector<FieldInfo>&)>& build);
std::vector<std::pair<const FieldInfo*, std::any>> ParseRecord(const std::vector<FieldInfo>& fields,
                                                               const Json& json, LoadContext& context);

template <ReflectedRecord T>
struct Codec<T> {
    using Prepared = std::vector<std::pair<const FieldInfo*, std::any>>;
    // The lambda runs on the first use of T alone; later calls return the stored table. Prepared
    // values point into that table, so it must not be changed afterwards.
    static const std::vector<FieldInfo>& Fields() {
        return RecordFieldsOf(typeid(T), [](std::vector<FieldInfo>& fields) {
            FieldBuilder<T> builder(fields);
            T::Reflect(builder);
        });
    }
    static Prepared Parse(const Json& json, LoadContext& context) {
        return ParseRecord(Fields(), json, context);
    }
    static void Apply(T& out, const Prepared& value, const BuildContext& build) {
        // Fields that the file leaves out are not touched and keep what `out` already holds. Each
        // std::any is handed to the same FieldInfo that parsed it, which keeps the stored type and
        // the expected type in step; `out` must be the object that declares the fields, as apply
        // takes a bare void*.
        for (const auto& [field, prepared] : value) field->apply(&out, prepared, build);
    }
};

}  // namespace crusher
