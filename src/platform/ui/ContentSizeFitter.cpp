#include "ui/ContentSizeFitter.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "ui/LayoutGroup.h"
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

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    UIRect* rect = GetComponent<UIRect>();
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    if (!rect || !group || !group->isActiveAndEnabled()) return;
    const float size = group->preferredSize()[axis];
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
