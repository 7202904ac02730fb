/*
 * Ties a button to one language code; a click switches the language and then retints the scene's
 * language buttons, so the one chosen before dims.
 */
#include "frame/LanguageSwitchButton.h"

#include "core/Scene.h"
#include "frame/Global.h"
#include "frame/Language.h"
#include "ui/Image.h"

namespace crusher {

void LanguageSwitchButton::Start() {
    Refresh();
}

void LanguageSwitchButton::SwitchLanguage() {
    if (langCode.empty()) return;
    Language::SwitchLanguage(langCode);
    for (LanguageSwitchButton* button : scene().FindObjectsOfType<LanguageSwitchButton>(true))
        button->Refresh();
}

void LanguageSwitchButton::Refresh() {
    if (!image) return;
    // Language keeps its current code in lower case, so `langCode` must be lower case for the
    // button to show as chosen.
    const bool chosen = Language::currentLanguage() == langCode;
    image->color(chosen ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Global::halfOpacityColor());
}

void LanguageSwitchButton::Reflect(TypeBuilder<LanguageSwitchButton>& type) {
    type.Field("langCode", &LanguageSwitchButton::langCode)
        .Field("image", &LanguageSwitchButton::image)
        .Method("SwitchLanguage", &LanguageSwitchButton::SwitchLanguage);
}

}  // namespace crusher
