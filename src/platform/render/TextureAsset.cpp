/*
 * Decodes picture files into textures held by assets, and finds such assets by a short or full
 * path through Resources.
 */
#include "render/TextureAsset.h"

#include "core/LoadError.h"
#include "io/Files.h"
#include "io/Resources.h"

namespace crusher {

std::unique_ptr<TextureAsset> TextureAsset::FromFile(const std::filesystem::path& file,
                                                     const std::string& name) {
    const auto bytes = Files::ReadAllBytes(file);
    if (!bytes) throw LoadError(name, "", "the file cannot be read");
    // The 1×1 size is only a start: LoadImage gives the texture the picture's own size.
    auto texture = std::make_shared<Texture>(1, 1);
    std::string problem;
    if (!texture->LoadImage(*bytes, &problem)) throw LoadError(name, "", problem);
    texture->Apply();
    return std::make_unique<TextureAsset>(std::move(texture));
}

TextureRef TextureAsset::Load(std::string_view path) {
    std::string key(path);
    // "Crate" and "Textures/Crate" both end up as the key "Textures/Crate", so both spellings ask
    // for one asset.
    if (!key.starts_with("Textures/")) key = "Textures/" + key;
    const Ref<TextureAsset> asset = Resources::LoadFile<TextureAsset>(key, {".png", ".jpg", ".jpeg"});
    return asset ? asset->texture() : nullptr;
}

}  // namespace crusher
