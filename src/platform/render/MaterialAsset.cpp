/*
 * Turns the JSON form of materials into Material objects and hands out shared ones by path. Parse
 * fills a new material key by key, and FromJson wraps the result as an asset. The codec for
 * material fields accepts both forms: a string goes through Load to the shared material, an object
 * through Parse to a material of its own.
 */
#include "render/MaterialAsset.h"

#include "render/TextureAsset.h"

namespace crusher {

namespace {
// Runs each entry of a property object through parse and hands the key and result to set, so one
// loop serves floats, colours, vectors and texture paths.
template <class Value, class Parse, class Set>
void ParseProperties(const Json& json, LoadContext& context, Parse&& parse, Set&& set) {
    if (!json.is_object()) context.Fail("expected an object of properties, found " + JsonKindName(json));
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = context.At(it.key());
        set(it.key(), parse(it.value(), context));
    }
}

std::string ShaderList() {
    std::string out;
    for (const auto& name : Shader::KnownNames()) out += (out.empty() ? "\"" : ", \"") + name + "\"";
    return out;
}
}  // namespace

MaterialRef MaterialAsset::Parse(const Json& json, LoadContext& context) {
    if (!json.is_object()) context.Fail("expected a material object, found " + JsonKindName(json));
    auto material = std::make_shared<Material>();
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = context.At(it.key());
        const std::string& key = it.key();
        const Json& value = it.value();
        if (key == "name") {
            material->name(Codec<std::string>::Parse(value, context));
        } else if (key == "shader") {
            const std::string name = Codec<std::string>::Parse(value, context);
            // The name is checked here because shaderName accepts any string; an unknown one would
            // otherwise show up only later, as a nullptr from shader().
            if (!Shader::Find(name))
                context.Fail("there is no shader \"" + name + "\" (known: " + ShaderList() + ")");
            material->shaderName(name);
        } else if (key == "color") {
            // Writes the same "_Color" property that an entry in "colors" can write; if both are
            // present, the one visited later wins.
            material->color(ParseColor(value, context));
        } else if (key == "floats") {
            ParseProperties<float>(value, context, ParseFloat,
                                   [&](const std::string& name, float v) { material->SetFloat(name, v); });
        } else if (key == "colors") {
            ParseProperties<Color>(value, context, ParseColor, [&](const std::string& name, const Color& v) {
                material->SetColor(name, v);
            });
        } else if (key == "vectors") {
            ParseProperties<Vector4>(
                value, context, Codec<Vector4>::Parse,
                [&](const std::string& name, const Vector4& v) { material->SetVector(name, v); });
        } else if (key == "textures") {
            // A damaged or missing picture is logged by the loader and left out: the material draws
            // untextured rather than failing the whole scene.
            ParseProperties<std::string>(value, context, Codec<std::string>::Parse,
                                         [&](const std::string& name, const std::string& path) {
                                             material->SetTexture(name, TextureAsset::Load(path));
                                         });
        } else {
            // Unknown keys are reported, so a misspelt one is not silently dropped.
            context.Fail("a material has name, shader, color, floats, colors, vectors and textures; not \"" +
                         key + "\"");
        }
    }
    return material;
}

std::unique_ptr<MaterialAsset> MaterialAsset::FromJson(const Json& json, LoadContext& context) {
    MaterialRef material = Parse(json, context);
    // A material without a name takes its file's, minus folder and extension:
    // "Materials/Belt.json" has its last slash at 9 and dot at 14, so 4 characters from position
    // 10 give "Belt".
    if (material->name().empty()) {
        const std::string& file = context.file();
        const auto slash = file.find_last_of('/');
        const auto dot = file.find_last_of('.');
        material->name(file.substr(slash == std::string::npos ? 0 : slash + 1,
                                   dot == std::string::npos ? std::string::npos : dot - (slash + 1)));
    }
    return std::make_unique<MaterialAsset>(std::move(material));
}

MaterialRef MaterialAsset::Load(std::string_view path) {
    std::string key(path);
    // "Belt" and "Materials/Belt" end up as the same key, so both spellings ask for the same
    // asset.
    if (!key.starts_with("Materials/")) key = "Materials/" + key;
    const Ref<MaterialAsset> asset = Resources::Load<MaterialAsset>(key);
    return asset ? asset->material() : nullptr;
}

MaterialRef Codec<MaterialRef>::Parse(const Json& json, LoadContext& context) {
    // An explicit null means no material and is not an error.
    if (json.is_null()) return nullptr;
    if (json.is_string()) {
        const std::string path = json.get<std::string>();
        MaterialRef shared = MaterialAsset::Load(path);
        // Load answers nullptr for a bad path; a field that names a material needs it, so that
        // becomes a failure here, unlike a missing texture.
        if (!shared) context.Fail("the material \"" + path + "\" is missing or damaged");
        return shared;
    }
    return MaterialAsset::Parse(json, context);
}

}  // namespace crusher
