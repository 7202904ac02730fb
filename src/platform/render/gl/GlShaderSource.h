#pragma once
// Shader sources as data: resources/Shaders/Shaders.json names each shader and lists its passes (a
// vertex and a fragment file, defines, blend and depth state); the files hold GLSL ES 3.00 bodies with
// no version line. Assemble() puts the dialect's version line, the defines and the global values
// block in front, so desktop GL 3.3 and GLES 3.0 / WebGL 2 compile the same files. No GL calls here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crusher::gl {

enum class ShaderDialect { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };
enum class BlendMode { Opaque, Alpha, Additive };

struct ShaderPassSource {
    std::string vertexFile;    // under Shaders/, e.g. "Lit.vert"
    std::string fragmentFile;  // e.g. "Lit.frag"
    std::vector<std::string> defines;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    bool cull = true;
};

struct ShaderSource {
    std::string name;
    bool transparent = false;  // "queue": "Transparent"
    std::vector<ShaderPassSource> passes;
};

// Every shader of the manifest; a damaged manifest gives what it could read and the problems, each
// naming the file.
struct ShaderManifest {
    std::vector<ShaderSource> shaders;
    std::vector<std::string> problems;
};
ShaderManifest ReadShaderManifest();

// The body of a shader file under Shaders/; nothing when it cannot be read.
std::optional<std::string> ReadShaderFile(std::string_view file);

// A complete source for the GL compiler.
std::string AssembleShader(ShaderDialect dialect, ShaderStage stage, std::string_view body,
                           const std::vector<std::string>& defines);

// The values every shader can read, as one uniform block bound at point 0. Members named like the
// values of Shader::SetGlobal* are filled from them; the rest the back end writes each camera.
std::string_view GlobalsBlockSource();

// A plain lit shader compiled into the program itself, for shaders that are unknown or do not compile.
std::string_view FallbackVertexBody();
std::string_view FallbackFragmentBody();

}  // namespace crusher::gl
