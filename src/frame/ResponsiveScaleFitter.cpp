#include "frame/ResponsiveScaleFitter.h"

#include <stdexcept>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "ui/UIRect.h"

namespace crusher {

float ResponsiveScaleFitter::GetRectX() const {
    return currentRect->sizeDelta().x * transform().localScale().x;
}

float ResponsiveScaleFitter::GetRectY() const {
    return currentRect->sizeDelta().y * transform().localScale().y;
}

void ResponsiveScaleFitter::Start() {
    currentRect = Ref<UIRect>(GetComponent<UIRect>());
    lowerVector3 = Vector3(lowerVector3Scale);
    if (!currentRect || !mainCanvasRect) {
        throw std::runtime_error("ResponsiveScaleFitter on " + sceneObject().name() +
                                 ": needs its own UIRect and mainCanvasRect");
    }
    const bool horizontal = axis == Axis::Horizontal;
    const float limit = horizontal ? mainCanvasRect->sizeDelta().x : mainCanvasRect->sizeDelta().y;
    // Measured before each step, so the loop ends one step after the first scale that fits. A step that
    // does not shrink, or a canvas of no size, would never end: nothing is fitted then.
    if (lowerVector3Scale <= 0.0f || limit <= 0.0f) return;
    float m = horizontal ? GetRectX() : GetRectY();
    while (m > limit) {
        m = horizontal ? GetRectX() : GetRectY();
        transform().localScale(transform().localScale() - lowerVector3);
    }
}

void ResponsiveScaleFitter::Reflect(TypeBuilder<ResponsiveScaleFitter>& type) {
    type.Field("mainCanvasRect", &ResponsiveScaleFitter::mainCanvasRect)
        .Field("lowerVector3Scale", &ResponsiveScaleFitter::lowerVector3Scale)
        .Field("axis", &ResponsiveScaleFitter::axis);
}

}  // namespace crusher
