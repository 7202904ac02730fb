/*
 * Sizes an image from its sprite and registers its reflected fields.
 */
#include "ui/Image.h"

#include "core/TypeRegistry.h"
#include "render/Sprite.h"
#include "ui/UIRect.h"

namespace crusher {

void Image::SetNativeSize() {
    UIRect* rect = rectTransform();
    // The check on pixels per unit also guards the division below: at 50 per unit, a sprite 200
    // pixels wide becomes 400 units wide.
    if (!sprite_ || !rect || sprite_->pixelsPerUnit() <= 0.0f) return;
    const float scale = 100.0f / sprite_->pixelsPerUnit();
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite_->rect().width * scale);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite_->rect().height * scale);
}

void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("cornerRadius", &Image::cornerRadius_);
}

}  // namespace crusher
