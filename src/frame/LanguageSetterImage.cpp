/*
 * Puts the picture for `key` on the object's image: Awake shows it first, and each later Set
 * builds a new sprite from the language then current.
 */
#include "frame/LanguageSetterImage.h"

#include "frame/Language.h"
#include "ui/Image.h"

namespace crusher {

void LanguageSetterImage::Awake() {
    Set();
}

void LanguageSetterImage::Set() {
    if (key.empty()) return;
    const TextureRef texture = Language::GetAsset(key);
    if (!texture) return;  // reported by Language, once
    // The rectangle covers the whole texture, whatever its size in this language.
    sp = Sprite::Create(
        texture, {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        Vector2(0.0f, 0.0f));
    if (auto* image = GetComponent<Image>()) image->sprite(sp);
}

void LanguageSetterImage::Reflect(TypeBuilder<LanguageSetterImage>& type) {
    type.Field("key", &LanguageSetterImage::key).Method("Set", &LanguageSetterImage::Set);
}

}  // namespace crusher
