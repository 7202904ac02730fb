#pragma once
// Shows the current language's picture `key` (under Localization/Assets/<code>/) on its object's image,
// again after every switch. A missing picture leaves the image as it is.

#include <string>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"
#include "render/Sprite.h"

namespace crusher {

class LanguageSetterImage : public Behaviour {
  public:
    void Set();

    void Awake() override;
    static void Reflect(TypeBuilder<LanguageSetterImage>& type);

    std::string key;
    SpriteRef sp;
};

}  // namespace crusher
