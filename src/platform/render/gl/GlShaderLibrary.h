#pragma once
// The GL programs of every shader the manifest names, built at start-up. A shader whose source does not
// compile is logged with its name and the driver's log and draws with the plain lit fallback; so does a
// name nobody provides, logged once. Needs a current GL context.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/gl/GlProgram.h"
#include "render/gl/GlShaderSource.h"

namespace crusher::gl {

struct GlPass {
    GlProgram* program = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    bool cull = true;
};

struct GlShader {
    std::string name;
    bool transparent = false;
    bool fallback = false;
    std::vector<GlPass> passes;
};

class GlShaderLibrary {
  public:
    explicit GlShaderLibrary(ShaderDialect dialect = ShaderDialect::Desktop330);

    // The shader of that name; the fallback (logged once per name) when there is none.
    const GlShader& Get(std::string_view name);
    // The shader of that name when it was built from its own source; nullptr otherwise.
    const GlShader* Find(std::string_view name) const;
    const GlShader& fallback() const { return fallback_; }

  private:
    GlProgram* Program(const ShaderPassSource& pass, const std::string& shaderName);

    ShaderDialect dialect_;
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;  // by files and defines
    std::map<std::string, GlShader, std::less<>> shaders_;
    std::set<std::string, std::less<>> reported_;
    std::unique_ptr<GlProgram> fallbackProgram_;
    GlShader fallback_;
};

}  // namespace crusher::gl
