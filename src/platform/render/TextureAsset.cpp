#include "render/TextureAsset.h"

#include "core/LoadError.h"
#include "io/Files.h"
#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

TextureAsset::TextureAsset(std::shared_ptr<Texture> texture)
    : texture_(std::move(texture)), sprite_(Sprite::Whole(texture_)) {}

Ref<TextureAsset> TextureAsset::Load(std::string_view path) {
    return Resources::LoadFile<TextureAsset>(path, {".png", ".jpg", ".jpeg"});
}

std::unique_ptr<TextureAsset> TextureAsset::FromFile(const std::filesystem::path& file,
                                                     const std::string& displayName) {
    const auto bytes = Files::ReadAllBytes(file);
    if (!bytes) throw LoadError(displayName, "", "cannot be read");
    auto texture = std::make_shared<Texture>(1, 1);
    std::string problem;
    if (!texture->LoadImage(*bytes, &problem)) throw LoadError(displayName, "", problem);
    texture->Apply();
    auto asset = std::make_unique<TextureAsset>(std::move(texture));
    asset->name(file.stem().string());
    return asset;
}

SpriteRef Codec<SpriteRef>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) context.Fail("expected the path of a picture, found " + JsonKindName(json));
    const std::string path = json.get<std::string>();
    if (path.empty()) return nullptr;
    if (!Resources::FileOf(path, {".png", ".jpg", ".jpeg"})) {
        Log::Error("#Image: " + context.file() + ": no picture \"" + path +
                   "\" (.png or .jpg); the image is drawn without it");
        return nullptr;
    }
    // A damaged picture is logged by the loader.
    const Ref<TextureAsset> asset = TextureAsset::Load(path);
    return asset ? asset->sprite() : nullptr;
}

}  // namespace crusher
