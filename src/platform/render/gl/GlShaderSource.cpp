/*
 * Reads the shader manifest and files and assembles complete GLSL text from them.
 * ReadShaderManifest() turns JSON into pass descriptions and collects problems instead of
 * throwing; ReadShaderFile() fetches a body, and AssembleShader() puts the version, defines and
 * globals block before it. The parsing helpers report bad content by exception, which is caught
 * for one shader at a time.
 */
#include "render/gl/GlShaderSource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/LoadError.h"
#include "io/Files.h"
#include "io/Resources.h"

namespace crusher::gl {

namespace {

// With std140 the offsets are fixed by the member order, so whatever fills the buffer must match
// it: three matrices take bytes 0 to 191, ten vec4 values follow from 192, and the two floats lie
// at 352 and 356. Inserting or reordering a member shifts those after it.
constexpr std::string_view kGlobals = R"(layout(std140) uniform Globals {
    mat4 _ViewProjection;
    mat4 _WorldToShadow;
    mat4 _WorldToLightClip;
    vec4 _CameraPosition;
    vec4 _CameraRight;
    vec4 _CameraUp;
    vec4 _LightDirection;
    vec4 _LightColor;
    vec4 _AmbientSky;
    vec4 _AmbientGround;
    vec4 _ShadowParams;
    vec4 _Time;
    vec4 _GLOBALMaskPosition;
    float _GLOBALMaskRadius;
    float _GLOBALMaskSoftness;
};
)";

// The matrix attribute takes four locations, 4 to 7, so no other attribute may use them. The body
// relies on the globals block for _ViewProjection.
constexpr std::string_view kFallbackVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in mat4 aModel;
out vec3 vNormal;
void main() {
    vNormal = mat3(aModel) * aNormal;
    gl_Position = _ViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// _LightDirection points the way the light travels, hence the minus sign. The ambient term maps
// n.y from -1..1 to 0..1: a face looking up gets the sky colour, one looking down the ground
// colour, and a vertical wall half of both.
constexpr std::string_view kFallbackFragment = R"(in vec3 vNormal;
uniform vec4 _Color;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, normalize(-_LightDirection.xyz)), 0.0);
    vec3 ambient = mix(_AmbientGround.rgb, _AmbientSky.rgb, n.y * 0.5 + 0.5);
    fragColor = vec4(_Color.rgb * (ambient + _LightColor.rgb * diffuse), _Color.a);
}
)";

const std::string kManifestName = "Shaders/Shaders.json";

// Only an absent key gives the fallback; a value of the wrong type throws and so rejects the
// shader that holds it.
template <class T>
T Optional(const Json& object, const char* key, T fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : it->get<T>();
}

ShaderPassSource ReadPass(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("a pass is an object");
    ShaderPassSource pass;
    pass.vertexFile = json.at("vertex").get<std::string>();
    pass.fragmentFile = json.at("fragment").get<std::string>();
    pass.defines = Optional<std::vector<std::string>>(json, "defines", {});
    // A define is pasted into a "#define NAME 1" line, so a space or line break in it would change
    // the source: "FOG" passes, "FOG 2" does not.
    for (const std::string& define : pass.defines) {
        const bool plain = !define.empty() && std::all_of(define.begin(), define.end(), [](char c) {
            // The cast matters because isalnum() is undefined for negative char values.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!plain) throw std::runtime_error("a define is a plain name, not \"" + define + "\"");
    }
    const std::string blend = Optional<std::string>(json, "blend", "none");
    if (blend == "alpha") {
        pass.blend = BlendMode::Alpha;
    } else if (blend == "additive") {
        pass.blend = BlendMode::Additive;
    } else if (blend != "none") {
        throw std::runtime_error("blend is \"none\", \"alpha\" or \"additive\", not \"" + blend + "\"");
    }
    pass.zWrite = Optional<bool>(json, "zWrite", true);
    pass.zTest = Optional<bool>(json, "zTest", true);
    pass.cull = Optional<bool>(json, "cull", true);
    return pass;
}

}  // namespace

ShaderManifest ReadShaderManifest() {
    ShaderManifest manifest;
    Json json;
    try {
        json = Resources::ReadJson("Shaders/Shaders");
    } catch (const LoadError& error) {
        manifest.problems.push_back(error.what());
        return manifest;
    }
    if (!json.is_object()) {
        manifest.problems.push_back(kManifestName + ": /: expected an object of shaders by name");
        return manifest;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The try block sits inside the loop, so a damaged shader adds one problem and the others
        // still load. Its half-read passes are dropped with it.
        try {
            ShaderSource shader;
            shader.name = it.key();
            // Any other queue text counts as opaque and is not reported.
            shader.transparent = Optional<std::string>(it.value(), "queue", "Opaque") == "Transparent";
            for (const Json& pass : it.value().at("passes")) shader.passes.push_back(ReadPass(pass));
            if (shader.passes.empty()) throw std::runtime_error("a shader needs at least one pass");
            manifest.shaders.push_back(std::move(shader));
        } catch (const std::exception& error) {
            manifest.problems.push_back(kManifestName + ": /" + it.key() + ": " + error.what());
        }
    }
    return manifest;
}

std::optional<std::string> ReadShaderFile(std::string_view file) {
    // A file name, never a path: content cannot reach outside the shader folder.
    if (file.empty() || file.find('/') != std::string_view::npos ||
        file.find('\\') != std::string_view::npos || file.starts_with("."))
        return std::nullopt;
    const auto bytes = Files::ReadAllBytes(Resources::Root() / "Shaders" / std::filesystem::path(file));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The order is fixed: GLSL wants #version first, and the defines must precede the body that tests
// them. ES has no default precision for fragment floats or shadow samplers, so its header declares
// them.
std::string AssembleShader(ShaderDialect dialect, ShaderStage stage, std::string_view body,
                           const std::vector<std::string>& defines) {
    std::string out = dialect == ShaderDialect::Desktop330
                          ? "#version 330 core\n"
                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    out += stage == ShaderStage::Vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    for (const std::string& define : defines) out += "#define " + define + " 1\n";
    out += kGlobals;
    // Restarts the numbering, so that line numbers in a compile log match the shader file and not
    // the assembled text.
    out += "#line 1\n";
    out += body;
    return out;
}

std::string_view GlobalsBlockSource() {
    return kGlobals;
}
std::string_view FallbackVertexBody() {
    return kFallbackVertex;
}
std::string_view FallbackFragmentBody() {
    return kFallbackFragment;
}

}  // namespace crusher::gl
