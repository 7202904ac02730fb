#pragma once
// A picture as a sprite: "Textures/Button" is resources/Textures/Button.png (or .jpg), decoded once and
// cached, as a sprite of the whole picture. In scene files an image's sprite is named by that path; a
// missing or damaged picture is named in one log line and the image draws as a plain rectangle, so a
// lost file costs looks, not the scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/FieldCodec.h"
#include "io/Asset.h"
#include "render/Sprite.h"

namespace crusher {

class SpriteAsset : public Asset {
  public:
    explicit SpriteAsset(std::shared_ptr<Texture> texture);

    const SpriteRef& sprite() const { return sprite_; }

    // "Textures/Button" or "Button"; empty when missing or damaged (a damaged file is logged with its
    // problem).
    static Ref<SpriteAsset> Load(std::string_view path);
    // The file a path names, if there is one.
    static std::optional<std::filesystem::path> FileOf(std::string_view path);
    // Throws LoadError naming `displayName` for a damaged picture.
    static std::unique_ptr<SpriteAsset> FromFile(const std::filesystem::path& file,
                                                 const std::string& displayName);

  private:
    SpriteRef sprite_;
};

// A sprite in files is the resource path of its picture, or null for none.
template <>
struct Codec<SpriteRef> {
    using Prepared = SpriteRef;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(SpriteRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

}  // namespace crusher
