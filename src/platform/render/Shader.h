#pragma once
// Shaders by name, and the global values every shader can read. The drawing back end supplies the
// programs; here a shader is its name and pass count, so scene data can name one and code can find it.
// The built-in names are known from the start; a back end or a test may register more.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"

namespace crusher {

class Shader {
  public:
    Shader(std::string name, int passCount) : name_(std::move(name)), passCount_(passCount) {}

    const std::string& name() const { return name_; }
    int passCount() const { return passCount_; }

    // The shader of that name, or nullptr when none is known.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Makes a name known (again: the pass count is updated).
    static std::shared_ptr<const Shader> Register(std::string name, int passCount = 1);
    static std::vector<std::string> KnownNames();

    // Values shared by every shader, by property name.
    static void SetGlobalFloat(std::string_view property, float value);
    static void SetGlobalVector(std::string_view property, const Vector4& value);
    static void SetGlobalColor(std::string_view property, const Color& value);
    // 0 (or zero, or white) when never set.
    static float GetGlobalFloat(std::string_view property);
    static Vector4 GetGlobalVector(std::string_view property);
    static Color GetGlobalColor(std::string_view property);
    static void ClearGlobals();

  private:
    std::string name_;
    int passCount_;
};

using ShaderRef = std::shared_ptr<const Shader>;

}  // namespace crusher
