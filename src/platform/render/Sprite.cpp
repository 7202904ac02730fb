#include "render/Sprite.h"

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

}  // namespace crusher
