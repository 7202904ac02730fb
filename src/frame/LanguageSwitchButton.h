#pragma once
// A button of the language menu: switches to its language when clicked and shows itself chosen (opaque)
// or not (dimmed) after every switch.

#include <string>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Image;

class LanguageSwitchButton : public Behaviour {
  public:
    void SwitchLanguage();
    // Tints `image` by whether `langCode` is the current language.
    void Refresh();

    void Start() override;
    static void Reflect(TypeBuilder<LanguageSwitchButton>& type);

    std::string langCode;
    Ref<Image> image;
};

}  // namespace crusher
