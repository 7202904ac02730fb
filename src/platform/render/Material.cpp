#include "render/Material.h"

#include <cstdint>

namespace crusher {

namespace {
// Materials alive by creation serial: a map keeps "oldest first" without scanning on removal. At
// namespace scope, so it is made before main and outlives the caches (templates, assets) whose
// materials die while statics are torn down at exit.
std::map<std::uint64_t, Material*> alive;
std::map<std::uint64_t, Material*>& Alive() {
    return alive;
}
std::uint64_t& NextSerial() {
    static std::uint64_t next = 1;
    return next;
}
}  // namespace

Material::Material() {
    Enlist();
}
Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {
    Enlist();
}
Material::Material(const ShaderRef& shader) : shaderName_(shader ? shader->name() : "Standard") {
    Enlist();
}

Material::Material(const Material& other)
    : name_(other.name_),
      shaderName_(other.shaderName_),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      textures_(other.textures_) {
    Enlist();
}

Material& Material::operator=(const Material& other) {
    // The serial stays: this is still the same material, now with other values.
    name_ = other.name_;
    shaderName_ = other.shaderName_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    return *this;
}

Material::~Material() {
    Alive().erase(serial_);
}

void Material::Enlist() {
    serial_ = NextSerial()++;
    Alive().emplace(serial_, this);
}

void Material::shader(const ShaderRef& value) {
    if (value) shaderName_ = value->name();
}

std::vector<Material*> Material::AllMaterials() {
    std::vector<Material*> out;
    out.reserve(Alive().size());
    for (const auto& [serial, material] : Alive()) out.push_back(material);
    return out;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4(0.0f) : it->second;
}

}  // namespace crusher

namespace crusher {

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace crusher
