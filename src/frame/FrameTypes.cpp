/*
 * Hands eleven behaviour classes to the shared type registry, each under a text equal to its class
 * name and with Behaviour given as its base. Only Maintainer asks for an execution order here; the
 * other registrations leave it unset.
 */
#include "frame/FrameTypes.h"

#include "core/TypeRegistry.h"
#include "frame/ActiveSetter.h"
#include "frame/ButtonPopAnim.h"
#include "frame/LanguageSetterImage.h"
#include "frame/LanguageSetterText.h"
#include "frame/LanguageSwitchButton.h"
#include "frame/Maintainer.h"
#include "frame/ResponsiveOverYAnim.h"
#include "frame/ResponsiveOverYPositionRect.h"
#include "frame/ResponsiveScaleFitter.h"
#include "frame/ResponsiveTabletScale.h"
#include "frame/SettingsPanel.h"

namespace crusher {

void RegisterFrameTypes() {
    auto& registry = TypeRegistry::Instance();
    // Before the managers' own Start steps: the switches show the saved settings from the first frame.
    registry.Register<Maintainer, Behaviour>("Maintainer").ExecutionOrder(-100);
    // The name is a literal of its own and does not follow a rename of the class. Whatever looks a
    // type up by name depends on this text, so change it only together with its users.
    registry.Register<LanguageSetterText, Behaviour>("LanguageSetterText");
    registry.Register<LanguageSetterImage, Behaviour>("LanguageSetterImage");
    registry.Register<LanguageSwitchButton, Behaviour>("LanguageSwitchButton");
    registry.Register<SettingsPanel, Behaviour>("SettingsPanel");
    registry.Register<ActiveSetter, Behaviour>("ActiveSetter");
    registry.Register<ButtonPopAnim, Behaviour>("ButtonPopAnim");
    registry.Register<ResponsiveOverYAnim, Behaviour>("ResponsiveOverYAnim");
    registry.Register<ResponsiveOverYPositionRect, Behaviour>("ResponsiveOverYPositionRect");
    registry.Register<ResponsiveScaleFitter, Behaviour>("ResponsiveScaleFitter");
    registry.Register<ResponsiveTabletScale, Behaviour>("ResponsiveTabletScale");
}

}  // namespace crusher
