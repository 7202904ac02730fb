#pragma once
// A UI image: a tint colour over an optional sprite. It catches the pointer unless told otherwise.
// Corners can be rounded (in canvas units), which gives buttons their shape without a picture; a sliced
// image stretches only the middle of its sprite, keeping the sprite's borders as they are.

#include <memory>

#include "core/EnumTraits.h"
#include "ui/Graphic.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

enum class ImageType { Simple, Sliced };

template <>
struct EnumTraits<ImageType> {
    static constexpr std::array entries = {std::pair{ImageType::Simple, "Simple"},
                                           std::pair{ImageType::Sliced, "Sliced"}};
};

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    const SpriteRef& sprite() const { return sprite_; }
    void sprite(SpriteRef value) { sprite_ = std::move(value); }
    // Sizes the element to its sprite's pixels (scaled by 100 ÷ the sprite's pixels per unit); nothing
    // without a sprite.
    void SetNativeSize();
    ImageType type() const { return type_; }
    void type(ImageType value) { type_ = value; }
    float cornerRadius() const { return cornerRadius_; }
    void cornerRadius(float value) { cornerRadius_ = value; }

    static void Reflect(TypeBuilder<Image>& type);

  private:
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    float cornerRadius_ = 0.0f;
};

}  // namespace crusher
