/*
 * Enters the UI component types in the shared TypeRegistry, each under a string name and with its
 * direct base type.
 */
#include "core/PlatformTypes.h"
#include "core/TypeRegistry.h"
#include "ui/AlphaGroup.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/ContentSizeFitter.h"
#include "ui/GridLayoutGroup.h"
#include "ui/Image.h"
#include "ui/LinearLayoutGroup.h"
#include "ui/PointerEventTrigger.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

void RegisterUiTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Register<UIRect, Component>("UIRect");
    registry.Register<Canvas, Component>("Canvas");
    // Bases that are themselves UI types are registered ahead of the types that name them: Graphic
    // before Image and TextLabel, LayoutGroup before LinearLayoutGroup, and that before its
    // horizontal and vertical forms. A new type fits this order when placed below its base.
    registry.Register<Graphic, Component>("Graphic");
    registry.Register<Image, Graphic>("Image");
    registry.Register<TextLabel, Graphic>("TextLabel");
    registry.Register<AlphaGroup, Component>("AlphaGroup");
    registry.Register<Button, Component>("Button");
    registry.Register<PointerEventTrigger, Component>("PointerEventTrigger");
    registry.Register<LayoutGroup, Component>("LayoutGroup");
    registry.Register<LinearLayoutGroup, LayoutGroup>("LinearLayoutGroup");
    registry.Register<HorizontalLayoutGroup, LinearLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup, LinearLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter, Component>("ContentSizeFitter");
    registry.Register<ScrollView, Component>("ScrollView");
}

}  // namespace crusher
