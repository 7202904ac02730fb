/*
 * Builds sprites from textures and reads them from scene data. Parsing takes a path, or an object
 * with a path and an optional border, checks that a picture file exists, loads its texture and
 * wraps the whole of it through Whole and Create. No texture means no sprite all the way through.
 */
#include "render/Sprite.h"

#include "io/Log.h"
#include "io/Resources.h"
#include "render/TextureAsset.h"

namespace crusher {

// A pixelsPerUnit of zero or less becomes 100, since size() divides by it, and negative border
// sides become 0.
Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(glm::max(border, Vector4(0.0f))) {}

SpriteRef Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                         float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

SpriteRef Sprite::Whole(std::shared_ptr<const Texture> texture, Vector4 border) {
    if (!texture) return nullptr;
    // Read the size before the texture is moved on below. A 64 x 32 texture gives a 64 x 32
    // rectangle, 0.64 x 0.32 world units at 100 pixels per unit.
    const Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), rect, Vector2(0.5f, 0.5f), 100.0f, border);
}

SpriteRef Codec<SpriteRef>::Parse(const Json& json, LoadContext& context) {
    if (json.is_null()) return nullptr;
    std::string path;
    Vector4 border(0.0f);
    if (json.is_object()) {
        if (!json.contains("path")) context.Fail("a sprite needs the \"path\" of its picture");
        {
            // The inner block ends this scope before the border opens its own.
            auto scope = context.At("path");
            path = Codec<std::string>::Parse(json["path"], context);
        }
        if (json.contains("border")) {
            auto scope = context.At("border");
            border = Codec<Vector4>::Parse(json["border"], context);
        }
    } else if (json.is_string()) {
        path = json.get<std::string>();
    } else {
        context.Fail("expected the path of a picture, found " + JsonKindName(json));
    }
    if (path.empty()) return nullptr;
    // "Button" and "Textures/Button" give the same key.
    const std::string key = path.starts_with("Textures/") ? path : "Textures/" + path;
    // Checked before loading so that a missing picture is logged with the scene file that names
    // it, and loading goes on without a sprite.
    if (!Resources::FileOf(key, {".png", ".jpg", ".jpeg"})) {
        Log::Error("#Image: " + context.file() + ": no picture \"" + key +
                   "\" (.png or .jpg); the image is drawn without it");
        return nullptr;
    }
    // The loader names a damaged picture.
    return Sprite::Whole(TextureAsset::Load(key), border);
}

}  // namespace crusher
