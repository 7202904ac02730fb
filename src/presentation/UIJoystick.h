#pragma once
// An on-screen thumb stick: a fixed base (centred on `CenterReference`) and a stick that follows the
// holding finger within a reach and glides back to the centre when let go. Horizontal and Vertical
// read its deflection. The behaviour sits on the base and takes the UI's pointer events.

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/Ref.h"
#include "ui/PointerEvents.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Canvas;
class Image;
class UIRect;

class UIJoystick : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
  public:
    static constexpr int kNoPointer = -2;

    float Radio = 5.0f;
    float SmoothTime = 0.5f;
    Color NormalColor = Color::White();
    Color PressColor = Color::White();
    float Duration = 1.0f;
    Ref<UIRect> StickRect;
    Ref<UIRect> CenterReference;
    Vector3 DeathArea{0.0f};
    Vector3 currentVelocity{0.0f};
    bool isFree = false;
    int lastId = kNoPointer;

    // The stick's reach in world units: 5 × Radio, plus how far the centre has moved from or towards
    // the world origin since start.
    float radio() const;
    float smoothTime() const { return 1.0f - SmoothTime; }
    float Horizontal() const;
    float Vertical() const;
    // The index among the current touches of the finger holding the stick; −1 when none.
    int GetTouchID() const;

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // The world point under a touch on the canvas. Without such a touch the mouse stands in, so the
    // stick works with a desktop pointer too.
    Vector3 TouchPosition(const Canvas& _Canvas, int touchID) const;

    static void Reflect(TypeBuilder<UIJoystick>& type);

  private:
    Vector3 CentreWorld() const;
    void CrossFade(const Color& color, float duration);

    Ref<Image> stickImage;
    Ref<Image> backImage;
    Ref<Canvas> m_Canvas;
    float diff = 0.0f;
};

}  // namespace crusher
