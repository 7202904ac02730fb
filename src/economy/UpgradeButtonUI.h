#pragma once
// The view of one upgrade-panel button: its title, its price text and the button itself.

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class Button;
class TextLabel;

class UpgradeButtonUI : public Behaviour {
  public:
    Ref<TextLabel> text;      // the title
    Ref<TextLabel> costText;  // the price or "MAX"
    Ref<Button> button;

    // Enabled, in the on colours, priced "$" + cost.
    void ActiveteButton(int cost);
    // Disabled, in the off colours, showing "MAX" at half opacity or the price.
    void DisableButton(bool isMax, int cost);

    static void Reflect(TypeBuilder<UpgradeButtonUI>& type);
};

}  // namespace crusher
