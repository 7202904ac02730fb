/*
 * Loads picture files as assets that each hold one sprite of the whole picture. Paths are
 * normalised by Key, so Load and FileOf agree on which file a name means. FromFile reads, decodes
 * and wraps the bytes, throwing on failure, while the scene parser logs a missing picture and
 * returns no sprite.
 */
#include "render/SpriteAsset.h"

#include "core/LoadError.h"
#include "io/Files.h"
#include "io/Log.h"
#include "io/Resources.h"

namespace crusher {

namespace {
// Accepts the short and the full form: "Button" becomes "Textures/Button", which itself passes
// unchanged.
std::string Key(std::string_view path) {
    return path.starts_with("Textures/") ? std::string(path) : "Textures/" + std::string(path);
}
}  // namespace

SpriteAsset::SpriteAsset(std::shared_ptr<Texture> texture) : sprite_(Sprite::Whole(std::move(texture))) {}

Ref<SpriteAsset> SpriteAsset::Load(std::string_view path) {
    return Resources::LoadFile<SpriteAsset>(Key(path), {".png", ".jpg", ".jpeg"});
}

std::optional<std::filesystem::path> SpriteAsset::FileOf(std::string_view path) {
    return Resources::FileOf(Key(path), {".png", ".jpg", ".jpeg"});
}

std::unique_ptr<SpriteAsset> SpriteAsset::FromFile(const std::filesystem::path& file,
                                                   const std::string& displayName) {
    const auto bytes = Files::ReadAllBytes(file);
    if (!bytes) throw LoadError(displayName, "", "cannot be read");
    // The 1 x 1 size is a placeholder; LoadImage replaces it with the picture's own.
    auto texture = std::make_shared<Texture>(1, 1);
    std::string problem;
    if (!texture->LoadImage(*bytes, &problem)) throw LoadError(displayName, "", problem);
    texture->Apply();
    // Must follow decoding: the constructor takes the sprite's rectangle from the texture's
    // current size, which would otherwise still be 1 x 1.
    auto asset = std::make_unique<SpriteAsset>(std::move(texture));
    // The file name without folder or extension, so Button.png is named "Button".
    asset->name(file.stem().string());
    return asset;
}

SpriteRef Codec<SpriteRef>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) context.Fail("expected the path of a picture, found " + JsonKindName(json));
    const std::string path = json.get<std::string>();
    if (path.empty()) return nullptr;
    // Tested first so the log line can name the scene file that asked for the picture.
    if (!SpriteAsset::FileOf(path)) {
        Log::Error("#Image: " + context.file() + ": no picture \"" + path +
                   "\" (.png or .jpg); the image is drawn without it");
        return nullptr;
    }
    // A damaged picture is logged by the loader.
    const Ref<SpriteAsset> asset = SpriteAsset::Load(path);
    // An empty handle after a failed load becomes a null sprite.
    return asset ? asset->sprite() : nullptr;
}

}  // namespace crusher
