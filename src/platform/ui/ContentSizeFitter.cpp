/*
 * Resizes an element to the preferred size of its content, one axis at a time. Enabling the
 * component registers it with the scene's UIEventSystem and marks the layout dirty, as does
 * changing a mode while it is active; the two layout setters run Fit directly.
 */
#include "ui/ContentSizeFitter.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "ui/LayoutGroup.h"
#include "ui/TextLabel.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {

void ContentSizeFitter::horizontalFit(FitMode value) {
    horizontalFit_ = value;
    SetDirty();
}

void ContentSizeFitter::verticalFit(FitMode value) {
    verticalFit_ = value;
    SetDirty();
}

// `axis` indexes the size vectors (0 = x, 1 = y) and is cast straight to RectAxis. An active
// layout group wins over a label; if the group is off the label decides, and with neither the size
// stays as it is.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    UIRect* rect = GetComponent<UIRect>();
    if (!rect) return;
    float size = 0.0f;
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    const TextLabel* label = GetComponent<TextLabel>();
    if (group && group->isActiveAndEnabled()) {
        size = group->preferredSize()[axis];
    } else if (label && label->enabled()) {
        size = label->preferredSize()[axis];
    } else {
        return;
    }
    // Leaves the rectangle untouched when the size already matches.
    if (rect->rect().size()[axis] != size) rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit_);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit_);
}

void ContentSizeFitter::SetDirty() {
    if (isActiveAndEnabled()) scene().GetSystem<UIEventSystem>().SetLayoutDirty();
}

void ContentSizeFitter::OnEnable() {
    scene().GetSystem<UIEventSystem>().AddLayout(*this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    if (UIEventSystem* system = scene().FindSystem<UIEventSystem>()) system->RemoveLayout(*this);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& type) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace crusher
