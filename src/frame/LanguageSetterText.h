#pragma once
// Shows the current language's text of `key` on its object's text label, again after every switch.
// An empty key leaves the label alone (SetText with eraseKey makes a label keep a text of its own).

#include <string>

#include "core/Behaviour.h"
#include "core/TypeRegistry.h"

namespace crusher {

class TextLabel;

class LanguageSetterText : public Behaviour {
  public:
    void Set();
    void SetKey(std::string _key);
    void SetText(std::string _text, bool eraseKey);

    void Awake() override;
    static void Reflect(TypeBuilder<LanguageSetterText>& type);

    std::string key;
    Ref<TextLabel> text;

  private:
    void FindText();
};

}  // namespace crusher
