#include "render/Sprite.h"

#include "io/Log.h"
#include "io/Resources.h"
#include "render/TextureAsset.h"

namespace crusher {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

SpriteRef Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                         float pixelsPerUnit) {
    if (!texture) return nullptr;
    return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

SpriteRef Sprite::Whole(std::shared_ptr<const Texture> texture) {
    if (!texture) return nullptr;
    const Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), rect, Vector2(0.5f, 0.5f));
}

SpriteRef Codec<SpriteRef>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    if (!json.is_string()) context.Fail("expected the path of a picture, found " + JsonKindName(json));
    const std::string path = json.get<std::string>();
    if (path.empty()) return nullptr;
    const std::string key = path.starts_with("Textures/") ? path : "Textures/" + path;
    if (!Resources::FileOf(key, {".png", ".jpg", ".jpeg"})) {
        Log::Error("#Image: " + context.file() + ": no picture \"" + key +
                   "\" (.png or .jpg); the image is drawn without it");
        return nullptr;
    }
    // The loader names a damaged picture.
    return Sprite::Whole(TextureAsset::Load(key));
}

}  // namespace crusher
