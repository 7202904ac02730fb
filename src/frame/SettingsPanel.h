#pragma once
// The settings panel of the main scene: opens and closes it. The switches inside it are the
// maintainer's and the language buttons' own.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class SettingsPanel : public Behaviour {
  public:
    void Open();
    void Close();
    void Toggle();
    bool isOpen() const;

    static void Reflect(TypeBuilder<SettingsPanel>& type);

    Ref<SceneObject> panel;
};

}  // namespace crusher
