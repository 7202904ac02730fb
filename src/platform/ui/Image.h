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

  private:
    SpriteRef sprite_;
};

}  // namespace crusher
