#pragma once
// One linked GL program: its uniforms (outside the global block) by name, with a texture unit for each
// sampler, and its global block bound at point 0. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace crusher::gl {

class GlProgram {
  public:
    struct Uniform {
        std::string name;
        unsigned type = 0;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
        int location = -1;
        int textureUnit = -1;  // samplers only
    };

    // Compiles and links; nullptr with the driver's log in `log` when either step fails.
    static std::unique_ptr<GlProgram> Build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string& log);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    bool hasGlobals() const { return hasGlobals_; }

    // The material whose values were last set on this program, so a run of draws with one material sets
    // them once.
    std::uint64_t appliedMaterial = 0;

    explicit GlProgram(unsigned id);

  private:
    unsigned id_ = 0;
    bool hasGlobals_ = false;
    std::vector<Uniform> uniforms_;
};

}  // namespace crusher::gl
