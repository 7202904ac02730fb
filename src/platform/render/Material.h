#pragma once
// A material: a shader by name and named float, colour and vector properties. Renderers share material
// assets; MeshRenderer::materials() hands out per-renderer copies that can change on their own.
// Every material alive is listed (AllMaterials), so an effect can restyle everything in memory.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace crusher {

class Material {
  public:
    Material();
    explicit Material(std::string shaderName);
    explicit Material(const ShaderRef& shader);
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material();

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& shaderName() const { return shaderName_; }
    void shaderName(std::string value) { shaderName_ = std::move(value); }
    // The shader of that name; nullptr when the drawing back end knows no such shader.
    ShaderRef shader() const { return Shader::Find(shaderName_); }
    void shader(const ShaderRef& value);

    void SetFloat(std::string_view property, float value) {
        floats_.insert_or_assign(std::string(property), value);
    }
    // 0 when the material has no such property.
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    void SetColor(std::string_view property, const Color& value) {
        colors_.insert_or_assign(std::string(property), value);
    }
    // White when the material has no such property.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    void SetVector(std::string_view property, const Vector4& value) {
        vectors_.insert_or_assign(std::string(property), value);
    }
    Vector4 GetVector(std::string_view property) const;
    // Textures by property name ("_MainTex"); a missing one reads as nullptr and draws as white.
    void SetTexture(std::string_view property, std::shared_ptr<const Texture> value) {
        textures_.insert_or_assign(std::string(property), std::move(value));
    }
    std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
    std::shared_ptr<const Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void mainTexture(std::shared_ptr<const Texture> value) { SetTexture("_MainTex", std::move(value)); }

    // The main colour ("_Color").
    Color color() const { return GetColor("_Color"); }
    void color(const Color& value) { SetColor("_Color", value); }

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& textures() const {
        return textures_;
    }

    // Every material in memory (assets, instances, materials made by code), oldest first.
    static std::vector<Material*> AllMaterials();

  private:
    void Enlist();

    std::string name_;
    std::string shaderName_ = "Standard";
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    std::uint64_t serial_ = 0;  // position in the list of materials alive
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace crusher
