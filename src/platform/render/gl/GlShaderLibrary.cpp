/*
 * Turns the manifest's shaders into GL programs and hands them out by name. The constructor does
 * the building, and Program() shares one program among passes with the same files and defines.
 * Lookups then go through Get(), which logs and falls back, or Find(), which returns null without
 * logging. Passes hold plain pointers to programs the library owns, so they must not outlive it.
 */
#include "render/gl/GlShaderLibrary.h"

#include "io/Log.h"
#include "render/Shader.h"

namespace crusher::gl {

namespace {
const std::string kTag = "#GlRenderBackend: ";
}

GlShaderLibrary::GlShaderLibrary(ShaderDialect dialect) : dialect_(dialect) {
    std::string log;
    fallbackProgram_ =
        GlProgram::Build(AssembleShader(dialect, ShaderStage::Vertex, FallbackVertexBody(), {}),
                         AssembleShader(dialect, ShaderStage::Fragment, FallbackFragmentBody(), {}), log);
    if (!fallbackProgram_) Log::Error(kTag + "the built-in fallback shader does not compile: " + log);
    fallback_.name = "Fallback";
    fallback_.fallback = true;
    fallback_.passes.push_back({fallbackProgram_.get()});

    const ShaderManifest manifest = ReadShaderManifest();
    for (const std::string& problem : manifest.problems) Log::Error(kTag + problem);
    for (const ShaderSource& source : manifest.shaders) {
        GlShader shader;
        shader.name = source.name;
        shader.transparent = source.transparent;
        bool built = true;
        for (const ShaderPassSource& pass : source.passes) {
            GlProgram* program = Program(pass, source.name);
            // One failed pass rejects the whole shader; programs built for its earlier passes stay
            // cached for others to share.
            if (!program) {
                built = false;
                break;
            }
            shader.passes.push_back({program, pass.blend, pass.zWrite, pass.zTest, pass.cull});
        }
        // Known by name either way, so content naming it loads; a broken one draws as the fallback.
        Shader::Register(source.name, static_cast<int>(source.passes.size()));
        if (!built) {
            // The failure is already in the log, so marking the name keeps Get() from reporting it
            // a second time.
            reported_.insert(source.name);
            continue;
        }
        shaders_.insert_or_assign(source.name, std::move(shader));
    }
}

GlProgram* GlShaderLibrary::Program(const ShaderPassSource& pass, const std::string& shaderName) {
    // For example "Lit.vert|Lit.frag|FOG". The defines keep their manifest order, so the same set
    // in another order builds a second program.
    std::string key = pass.vertexFile + "|" + pass.fragmentFile;
    for (const std::string& define : pass.defines) key += "|" + define;
    if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();

    const auto vertex = ReadShaderFile(pass.vertexFile);
    const auto fragment = ReadShaderFile(pass.fragmentFile);
    if (!vertex || !fragment) {
        Log::Error(kTag + "shader \"" + shaderName + "\": cannot read Shaders/" +
                   (vertex ? pass.fragmentFile : pass.vertexFile) +
                   "; drawing it with the plain lit fallback");
        return nullptr;
    }
    std::string log;
    auto program =
        GlProgram::Build(AssembleShader(dialect_, ShaderStage::Vertex, *vertex, pass.defines),
                         AssembleShader(dialect_, ShaderStage::Fragment, *fragment, pass.defines), log);
    if (!program) {
        Log::Error(kTag + "shader \"" + shaderName + "\" (" + pass.vertexFile + ", " + pass.fragmentFile +
                   ") does not compile; drawing it with the plain lit fallback. " + log);
        return nullptr;
    }
    // Taken before the move below empties the unique_ptr; the address stays valid because the map
    // owns the program itself.
    GlProgram* raw = program.get();
    programs_.emplace(std::move(key), std::move(program));
    return raw;
}

const GlShader& GlShaderLibrary::Get(std::string_view name) {
    if (auto it = shaders_.find(name); it != shaders_.end()) return it->second;
    // insert() reports true only for a name not seen before, which limits the log to one line per
    // name.
    if (reported_.insert(std::string(name)).second)
        Log::Error(kTag + "no shader \"" + std::string(name) + "\"; drawing it with the plain lit fallback");
    return fallback_;
}

const GlShader* GlShaderLibrary::Find(std::string_view name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : &it->second;
}

}  // namespace crusher::gl
