/*
 * Writes the text for `key` to the label on the same object. SetKey changes the key and shows it
 * at once, while SetText bypasses the language texts.
 */
#include "frame/LanguageSetterText.h"

#include "frame/Language.h"
#include "ui/TextLabel.h"

namespace crusher {

// Looks the label up on demand, since Set, SetKey and SetText may be called before Awake.
void LanguageSetterText::FindText() {
    if (!text) text = Ref<TextLabel>(GetComponent<TextLabel>());
}

void LanguageSetterText::Awake() {
    text = Ref<TextLabel>(GetComponent<TextLabel>());
    Set();
}

void LanguageSetterText::Set() {
    if (key.empty()) return;
    FindText();
    // Asked before the label: the first use of Language may refresh this very setter.
    std::string entry = Language::Get(key);
    if (text) text->text(std::move(entry));
}

void LanguageSetterText::SetKey(std::string _key) {
    key = std::move(_key);
    Set();
}

void LanguageSetterText::SetText(std::string _text, bool eraseKey) {
    FindText();
    // If the key stays, the next language switch overwrites this text.
    if (eraseKey) key.clear();
    if (text) text->text(std::move(_text));
}

void LanguageSetterText::Reflect(TypeBuilder<LanguageSetterText>& type) {
    type.Field("key", &LanguageSetterText::key)
        .Field("text", &LanguageSetterText::text)
        .Method("Set", &LanguageSetterText::Set);
}

}  // namespace crusher
