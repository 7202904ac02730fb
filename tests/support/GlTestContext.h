#pragma once
// A hidden SDL window with a current OpenGL 3.3 core context, for tests and benchmarks that draw. It
// brings up a display first (Xvfb when none is set). One context serves the whole process.

#include <string>

namespace crusher::test {

class GlTestContext {
  public:
    // The process's context, made current; nullptr when none can be made, with the reason in `problem`.
    static GlTestContext* Get(std::string* problem = nullptr);

    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;
    ~GlTestContext();

    const std::string& renderer() const { return renderer_; }
    // The GL errors raised since the last call, as "0x0502 0x0500", or empty when there were none.
    static std::string TakeErrors();

    // Use Get(); public only so the holder can make one.
    GlTestContext() = default;

  private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
};

}  // namespace crusher::test
