#pragma once
// The global values block shared by every program (binding point 0). The back end writes the camera and
// light members each camera; every other member takes the value of the same name given to
// Shader::SetGlobalFloat / SetGlobalVector. Needs a current GL context.

#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"

namespace crusher::gl {

class GlProgram;

class GlGlobals {
  public:
    GlGlobals();
    ~GlGlobals();
    GlGlobals(const GlGlobals&) = delete;
    GlGlobals& operator=(const GlGlobals&) = delete;

    // Learns the block's layout from a program that declares it (once; every program shares it).
    void Learn(const GlProgram& program);
    bool ready() const { return !members_.empty(); }

    void Set(std::string_view name, const Matrix4& value);
    void Set(std::string_view name, const Vector4& value);
    // Fills the members nobody set from the shader globals and uploads the block.
    void Upload();

  private:
    struct Member {
        std::string name;
        unsigned type = 0;
        int offset = 0;
        bool owned = false;  // written by the back end, not by the shader globals
    };
    Member* Find(std::string_view name);

    unsigned buffer_ = 0;
    std::vector<Member> members_;
    std::vector<unsigned char> staging_;
};

}  // namespace crusher::gl
