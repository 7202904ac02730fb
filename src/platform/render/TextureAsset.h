#pragma once
// A picture under resources/Textures/ (PNG or JPEG), decoded once and shared by every material naming it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "io/Asset.h"
#include "render/Texture.h"

namespace crusher {

class TextureAsset : public Asset {
  public:
    explicit TextureAsset(TextureRef texture) : texture_(std::move(texture)) {}
    // Throws LoadError naming the file when it is not a readable picture.
    static std::unique_ptr<TextureAsset> FromFile(const std::filesystem::path& file, const std::string& name);

    const TextureRef& texture() const { return texture_; }

    // The texture at a path under Textures/ ("Textures/Crate" or "Crate"); nullptr when missing or
    // damaged (a damaged file is logged with its name and problem).
    static TextureRef Load(std::string_view path);

  private:
    TextureRef texture_;
};

}  // namespace crusher
