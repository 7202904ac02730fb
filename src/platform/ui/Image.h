#pragma once
// A UI image: a tint colour over an optional sprite. It catches the pointer unless told otherwise.

#include <memory>

#include "ui/Graphic.h"

namespace crusher {

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    const SpriteRef& sprite() const { return sprite_; }
    void sprite(SpriteRef value) { sprite_ = std::move(value); }
    // Sizes the element to its sprite's pixels (scaled by 100 ÷ the sprite's pixels per unit); nothing
    // without a sprite.
    void SetNativeSize();

  private:
    SpriteRef sprite_;
};

}  // namespace crusher
