/*
 * Awake records the content's resting position and, when a parent has an animation clip, takes its
 * length over the configured `uiAnimLength`. OnEnable then puts the content back there, switches
 * scrolling off and starts a tween whose completion switches it on again.
 */
#include "presentation/ScrollContentStabilizer.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "render/AnimationPlayer.h"
#include "tween/Tween.h"
#include "ui/ScrollView.h"
#include "ui/UIRect.h"

namespace crusher {

void ScrollContentStabilizer::Awake() {
    if (const AnimationPlayer* player = GetComponentInParent<AnimationPlayer>(); player && player->clip())
        uiAnimLength = player->clip()->length;
    scrollRect = Ref<ScrollView>(GetComponentInParent<ScrollView>());
    rect = Ref<UIRect>(GetComponent<UIRect>());
    if (rect) defaultPos = rect->anchoredPosition();
}

void ScrollContentStabilizer::OnEnable() {
    if (!rect) return;
    rect->anchoredPosition(defaultPos);
    if (scrollRect) scrollRect->enabled(false);
    // Tweening to where it already is keeps writing that place while the animation moves the panel.
    Ref<ScrollView> view = scrollRect;
    // The callback holds its own Ref to the view and tests it, since the view may be gone by then.
    Tween::AnchorPos(*rect, defaultPos, uiAnimLength).OnComplete([view] {
        if (ScrollView* scroll = view.get()) scroll->enabled(true);
    });
}

void ScrollContentStabilizer::Reflect(TypeBuilder<ScrollContentStabilizer>& type) {
    type.Field("uiAnimLength", &ScrollContentStabilizer::uiAnimLength);
}

}  // namespace crusher
