#pragma once
// A sprite: a rectangle of a texture (in pixels) with a pivot, as data. Sprites are shared and immutable.
// A border (pixels kept from each edge: left, bottom, right, top) lets a sliced image stretch only the
// middle, so a button's rounded corners keep their shape at any size.
// In scene files a sprite is the path of its picture ("Textures/Button"), the whole picture, or
// {"path": "Textures/Button", "border": [l, b, r, t]}. A missing
// or damaged picture is named in one log line and leaves no sprite, so an image draws as a plain
// rectangle and a lost file costs looks, not the scene.

#include <memory>

#include "core/FieldCodec.h"
#include "core/MathTypes.h"
#include "render/Texture.h"

namespace crusher {

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

class Sprite {
  public:
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        constexpr bool operator==(const Rect&) const = default;
    };

    // `pivot` is relative to the rectangle: (0.5, 0.5) is its centre.
    static SpriteRef Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                            float pixelsPerUnit = 100.0f, Vector4 border = Vector4(0.0f));
    // The whole texture, pivot at the centre; none without a texture.
    static SpriteRef Whole(std::shared_ptr<const Texture> texture, Vector4 border = Vector4(0.0f));

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    const Vector4& border() const { return border_; }
    // Size in world units.
    Vector2 size() const { return Vector2(rect_.width, rect_.height) / pixelsPerUnit_; }

    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           Vector4 border = Vector4(0.0f));

  private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

template <>
struct Codec<SpriteRef> {
    using Prepared = SpriteRef;
    static Prepared Parse(const Json& json, LoadContext& context);
    static void Apply(SpriteRef& out, const Prepared& value, const BuildContext&) { out = value; }
};

}  // namespace crusher
