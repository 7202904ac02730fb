#pragma once
// The current language and its texts. Language files are XML at "Localization/Lang_" + code: every
// element named "entry" is one text, its first attribute the key, its text content the value (trimmed,
// entities decoded once more). Pictures are at "Localization/Assets/" + code + "/" + name.
// The saved language (else the device's) is loaded at the first use. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/StringHash.h"
#include "render/Texture.h"

namespace crusher {

class Language {
  public:
    static constexpr const char* logTag = "Language";
    using EntrySheet = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

    // Loads the language's file, saves the choice and refreshes every localised element. A damaged file
    // keeps the entries before the fault, is logged with its line, and is neither saved nor announced.
    static void SwitchLanguage(std::string_view langCode);
    // The text of `key`, or "!!!" + key + "!!!" (logged once per key and language).
    static std::string Get(std::string_view key);
    // The picture `name` of the current language; none when missing (logged once).
    static TextureRef GetAsset(std::string_view name);

    static const std::string& currentLanguage();
    static const EntrySheet& currentEntrySheets();

    // Tests: forget everything, so the next use initialises again from the saved language.
    static void ResetForTests();

    struct State;

  private:
    static State& StateOf();
    static void DoSwitch(State& state, std::string_view newLang);
    static std::string GetLanguageFileContents(const State& state, std::string* fileName);
};

}  // namespace crusher
