#pragma once
// Fades a UI element and everything under it together, and can make the whole group ignore the
// pointer or refuse interaction (buttons below report not interactable).

#include "core/Component.h"

namespace crusher {

template <class T>
class TypeBuilder;

class AlphaGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void alpha(float value) { alpha_ = value; }
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // Groups above this one have no say over what is below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // Along the groups of `object` and its parents (enabled groups only): alpha multiplied; interactable
    // and blocksRaycasts only when every group allows it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Combined(const Component& element);

    static void Reflect(TypeBuilder<AlphaGroup>& type);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace crusher
