#pragma once
// Base of the UI elements that draw (images, text labels): a colour, whether the element catches the
// pointer, and the tint a button's transition multiplies in. The tint is kept apart from the colour,
// so code that sets or tweens an element's colour and a button's pressed look never overwrite each other.

#include "core/Component.h"
#include "core/MathTypes.h"

namespace crusher {

template <class T>
class TypeBuilder;
class UIRect;

class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void color(const Color& value) { color_ = value; }
    // Whether the pointer can hit it; a hit element hides what lies beneath from the pointer.
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }
    const Color& tint() const { return tint_; }
    void tint(const Color& value) { tint_ = value; }

    // Colour × tint, its alpha also multiplied by the alpha groups above.
    Color displayColor() const;
    UIRect* rectTransform() const;

    static void Reflect(TypeBuilder<Graphic>& type);

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace crusher
