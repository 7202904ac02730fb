#pragma once
// Shows the level of one of the two upgrades ("LV 3") on its button. The panel refreshes prices when
// the balance changes; a level changes only by an upgrade, so the label looks at the level each frame
// and writes the text only when it differs.

#include <string>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class TextLabel;

class UpgradeLevelLabel : public Behaviour {
  public:
    // "Income" (the income multiplier) or "Speed" (the belt's spawn delay).
    std::string upgrade = "Income";
    Ref<TextLabel> label;

    void Update() override;

    static void Reflect(TypeBuilder<UpgradeLevelLabel>& type);

  private:
    int shown_ = -1;
};

}  // namespace crusher
