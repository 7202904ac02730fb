#pragma once
// A hand cursor drawn over everything for screen recordings: it follows the pointer, presses in with the
// primary button, and keys steer it (glide to the pointer, remember two points and loop between them,
// hide, stop following). Its tweens run in real time, so a sped-up game does not rush the hand.

#include <string>

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/Ref.h"
#include "input/KeyCode.h"
#include "tween/Ease.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Image;
class UIRect;

class RecorderHand : public Behaviour {
  public:
    Ref<UIRect> handRect;
    Ref<Image> handImage;
    bool followMousePos = true;
    KeyCode switchVisiblity = KeyCode::Y;
    KeyCode animateToMousePosition = KeyCode::F;
    KeyCode switchMousePosition = KeyCode::M;
    KeyCode recordMousePos1 = KeyCode::T;
    KeyCode recordMousePos2 = KeyCode::I;
    KeyCode handPortalLoop = KeyCode::P;
    Ease loopEase = Ease::InSine;
    float handTransformDuration = 0.2f;
    Vector2 mousePos1{0.0f};
    Vector2 mousePos2{0.0f};
    // Empty: the built-in hand.
    std::string handImageBase64;

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<RecorderHand>& type);

  private:
    void StopHandTweens();
    Vector2 spriteSize_{0.0f};
};

}  // namespace crusher
