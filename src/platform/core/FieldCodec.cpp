/*
 * Turns JSON into prepared values and, for events, prepared values into live bindings. Parsing
 * works without scene objects: a reference becomes a slot number through LoadContext, and
 * ApplyEvent turns that slot into an object later through BuildContext. Parsers open a scope
 * around a nested value so that an error carries its pointer, and they leave by exception, so the
 * code after a check can rely on what was checked.
 */
#include "core/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "io/Resources.h"

namespace crusher {

// The phrases carry their article because callers append them to a sentence, as in "expected a
// number, found a list".
std::string JsonKindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

float ParseFloat(const Json& json, LoadContext& context) {
    if (!json.is_number()) context.Fail("expected a number, found " + JsonKindName(json));
    const double value = json.get<double>();
    if (!std::isfinite(value)) context.Fail("expected a finite number");
    return static_cast<float>(value);
}

long long ParseInteger(const Json& json, LoadContext& context) {
    if (json.is_number_integer()) return json.get<long long>();
    if (json.is_number_unsigned()) {
        const auto value = json.get<unsigned long long>();
        if (value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            context.Fail("the number is out of range");
        }
        return static_cast<long long>(value);
    }
    // A number written with a decimal point is refused even when its value is whole: 3.0 is stored
    // as a float. The message shows the number itself, since "found a number" would not explain
    // the refusal.
    if (json.is_number_float()) context.Fail("expected a whole number, found " + json.dump());
    context.Fail("expected a whole number, found " + JsonKindName(json));
}

namespace {
bool HexByte(std::string_view text, std::size_t at, float& out) {
    unsigned value = 0;
    const auto result = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    // Both characters must be consumed: for "1G" the conversion succeeds but stops after the 1,
    // and only the pointer test refuses it. The caller ensures that two characters exist at `at`.
    if (result.ec != std::errc() || result.ptr != text.data() + at + 2) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}
}  // namespace

Color ParseColor(const Json& json, LoadContext& context) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        Color color;
        const std::string_view digits = std::string_view(text).substr(text.starts_with('#') ? 1 : 0);
        // The length test comes first so that && stops before HexByte could read past the end.
        // "#FF8000" leaves six digits and gives r = 1, g = 128/255 (about 0.502) and b = 0, with
        // alpha left as Color initialises it.
        const bool ok = (digits.size() == 6 || digits.size() == 8) && HexByte(digits, 0, color.r) &&
                        HexByte(digits, 2, color.g) && HexByte(digits, 4, color.b) &&
                        (digits.size() == 6 || HexByte(digits, 6, color.a));
        if (!ok) context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        return color;
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
        context.Fail("expected a colour [r, g, b] or [r, g, b, a], found " + JsonKindName(json));
    }
    // Alpha stays 1 when three numbers are given: [0.2, 0.4, 0.6] becomes {0.2, 0.4, 0.6, 1}.
    // Unlike the hex form, the numbers are not divided by 255, nor are they clamped here.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.At(i);
        channels[i] = ParseFloat(json[i], context);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Gives the codec templates a registry lookup without their header having to include the registry.
const TypeInfo* RegisteredTypeOf(const std::type_info& type) {
    return TypeRegistry::Instance().Find(type);
}

// Null yields the default LocalRef with slot -1, which BuildContext::Resolve turns into a null
// object.
LocalRef ParseLocalRef(const Json& json, LoadContext& context, const TypeInfo* required) {
    if (json.is_null()) return {};
    if (!json.is_object() || !json.contains("ref")) {
        context.Fail("expected a reference {\"ref\": \"id\"} or null, found " + JsonKindName(json));
    }
    // Extra keys are refused so that a misspelt "indx" is reported instead of quietly selecting
    // component 0.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "ref" && it.key() != "index") {
            auto scope = context.At(it.key());
            context.Fail("a reference holds only \"ref\" and \"index\"");
        }
    }
    std::string id;
    {
        // The inner block ends this scope before "index" is read; otherwise an error there would
        // be reported below /ref.
        auto scope = context.At("ref");
        if (!json["ref"].is_string()) context.Fail("expected the id of an object of this file");
        id = json["ref"].get<std::string>();
    }
    int index = 0;
    if (json.contains("index")) {
        auto scope = context.At("index");
        index = static_cast<int>(ParseInteger(json["index"], context));
    }
    // The id may belong to an object further down the file: it is only recorded here, and
    // ResolveSlots looks it up later.
    return context.Reference(id, index, required);
}

TemplateRef ParseTemplateRef(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) context.Fail("expected the path of a template, found " + JsonKindName(json));
    const std::string path = json.get<std::string>();
    std::string key;
    try {
        key = Resources::TemplateKey(path);
    } catch (const LoadError& error) {
        // Reported again through this context, so the error names the file and pointer that hold
        // the path.
        context.Fail(error.problem());
    }
    // Compared in one spelling: "Templates/Crushers/Small" and "Crushers//Small" are one file.
    if (context.loading) {
        // This must precede LoadTemplate, which would otherwise start reading a file that is still
        // open. With A and B in the list, a path in B that leads back to A matches the first
        // entry.
        for (const auto& open : *context.loading) {
            if (open == key) context.Fail("the template \"" + path + "\" contains itself");
        }
    }
    // The same list is passed on, so nested reads are checked against the outer templates too.
    TemplateRef loaded = Resources::LoadTemplate(path, context.loading);
    if (!loaded) context.Fail("there is no template \"" + path + "\"");
    return loaded;
}

std::vector<PreparedBinding> ParseEvent(const Json& json, LoadContext& context) {
    if (!json.is_array()) context.Fail("expected a list of bindings [{\"target\": ..., \"method\": ...}]");
    std::vector<PreparedBinding> out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.At(i);
        const Json& entry = json[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
            context.Fail("a binding needs a \"target\" and a \"method\"");
        }
        PreparedBinding binding;
        // Read before the method and the target, because both are checked against this type.
        // Without it the method name cannot be checked here, and ApplyEvent adds no binding if no
        // component has the method.
        if (entry.contains("component")) {
            auto at = context.At("component");
            if (!entry["component"].is_string()) context.Fail("expected the name of a component type");
            binding.component = TypeRegistry::Instance().Find(entry["component"].get<std::string>());
            if (!binding.component) context.Fail("unknown component type " + entry["component"].dump());
        }
        {
            auto at = context.At("method");
            if (!entry["method"].is_string()) context.Fail("expected a method name");
            binding.method = entry["method"].get<std::string>();
            if (binding.component && !binding.component->FindMethod(binding.method)) {
                context.Fail(binding.component->name() + " has no method \"" + binding.method + "\"");
            }
        }
        {
            auto at = context.At("target");
            binding.target = ParseLocalRef(entry["target"], context, binding.component);
        }
        out.push_back(std::move(binding));
    }
    return out;
}

void ApplyEvent(Event& event, const std::vector<PreparedBinding>& bindings, const BuildContext& build) {
    // Starting from a fresh Event removes listeners as well as old bindings, so code must add its
    // listeners after this call.
    event = Event{};
    for (const auto& binding : bindings) {
        SceneObject* target = build.Resolve(binding.target);
        if (!target) continue;
        // The first component of the target that has the method (of the named type, when one is named).
        for (const auto& component : target->components()) {
            const TypeInfo* type = TypeRegistry::Instance().Find(*component);
            if (!type || (binding.component && !type->IsA(*binding.component))) continue;
            if (const MethodInfo* method = type->FindMethod(binding.method)) {
                event.AddBinding(Ref<Component>(component.get()), method);
                // One entry in the file makes at most one binding, even if several components
                // offer the method.
                break;
            }
        }
    }
}

const std::vector<FieldInfo>& RecordFieldsOf(const std::type_info& type,
                                             const std::function<void(std::vector<FieldInfo>&)>& build) {
    static std::unordered_map<std::type_index, std::vector<FieldInfo>> tables;
    // Map elements keep their address when the table grows, so the returned reference, and the
    // FieldInfo pointers that prepared records hold, stay valid as more types are added.
    auto [it, inserted] = tables.try_emplace(std::type_index(type));
    if (inserted) build(it->second);
    return it->second;
}

// The result lists just the fields present in the file, in file order. It points into `fields`,
// which must therefore outlive it.
std::vector<std::pair<const FieldInfo*, std::any>> ParseRecord(const std::vector<FieldInfo>& fields,
                                                               const Json& json, LoadContext& context) {
    if (!json.is_object()) context.Fail("expected an object of fields, found " + JsonKindName(json));
    std::vector<std::pair<const FieldInfo*, std::any>> out;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = context.At(it.key());
        const FieldInfo* field = nullptr;
        for (const FieldInfo& candidate : fields) {
            // The search goes on after a match, so of two fields with the same name the later one
            // is used.
            if (candidate.name == it.key()) field = &candidate;
        }
        if (!field) context.Fail("unknown field \"" + it.key() + "\"");
        out.emplace_back(field, field->parse(it.value(), context));
    }
    return out;
}

}  // namespace crusher
