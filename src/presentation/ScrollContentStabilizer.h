#pragma once
// Holds a scroll view's content at its resting place, with scrolling off, while the panel's opening
// animation plays: a drag during the animation would fight it and leave the list out of place.

#include "core/Behaviour.h"
#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class ScrollView;
class UIRect;

class ScrollContentStabilizer : public Behaviour {
  public:
    float uiAnimLength = 0.0f;
    Ref<UIRect> rect;
    Vector2 defaultPos{0.0f};
    Ref<ScrollView> scrollRect;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<ScrollContentStabilizer>& type);
};

}  // namespace crusher
