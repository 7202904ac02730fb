/*
 * Holds one State for the whole program, built at the first use by StateOf, through which each
 * public call but the test reset passes. DoSwitch replaces the texts from the language's file,
 * saves the choice through Global and then tells the Maintainer, whose setters call back into Get
 * and GetAsset. That is why the state must be in place and filled before the announcement. Texts
 * are replaced at a switch, while pictures stay cached across languages.
 */
#include "frame/Language.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "frame/Global.h"
#include "frame/InvariantNumber.h"
#include "frame/Maintainer.h"
#include "frame/StringExtensions.h"
#include "frame/UtilScript.h"
#include "io/Files.h"
#include "io/Resources.h"
#include "io/XmlPullReader.h"

namespace crusher {

struct Language::State {
    EntrySheet currentEntrySheets;
    std::string currentLanguage;
    // Missing keys and pictures already reported, so a label refreshed every switch logs once.
    std::set<std::string, std::less<>> reported;
    // Keyed by the full path, language code included, so a switch needs no clearing. A missing
    // picture is stored too, as an empty reference.
    std::unordered_map<std::string, TextureRef> pictures;
};

namespace {
// The optional tells "not loaded yet" from "loaded but empty", and lets the test reset drop
// everything at once.
std::optional<Language::State>& Slot() {
    static std::optional<Language::State> state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

Language::State& Language::StateOf() {
    auto& slot = Slot();
    if (!slot) {
        // The slot is filled before DoSwitch runs: the announcement there can reach Get, which
        // must find this state and not start a second load.
        slot.emplace();
        // The saved language, else the device's; the first switch saves it.
        slot->currentLanguage = Global::language();
        DoSwitch(*slot, slot->currentLanguage.empty() ? Global::defaultLanguage() : slot->currentLanguage);
    }
    return *slot;
}

void Language::ResetForTests() {
    Slot().reset();
}

const std::string& Language::currentLanguage() {
    return StateOf().currentLanguage;
}

const Language::EntrySheet& Language::currentEntrySheets() {
    return StateOf().currentEntrySheets;
}

void Language::SwitchLanguage(std::string_view langCode) {
    // The first use loads the saved language before this switch replaces it.
    DoSwitch(StateOf(), langCode);
}

std::string Language::GetLanguageFileContents(const State& state, std::string* fileName) {
    const std::string path = "Localization/Lang_" + state.currentLanguage;
    // The name is set in either case, without an extension when no file exists, so the caller can
    // log what was looked for.
    const auto file = Resources::FileOf(path, {".xml", ".txt"});
    if (!file) {
        *fileName = path;
        return {};
    }
    *fileName = path + file->extension().string();
    const Ref<TextAsset> asset = Resources::LoadText(path);
    return asset ? asset->text() : std::string();
}

// An absent file leaves the sheet empty, yet the code is still saved and announced. Only a fault
// while reading skips both.
void Language::DoSwitch(State& state, std::string_view newLang) {
    state.currentEntrySheets = EntrySheet{};
    // `newLang` may be a view of currentLanguage itself, as on the first load. Lower builds a new
    // string before the old one is replaced.
    state.currentLanguage = Lower(newLang);
    state.reported.clear();
    std::string fileName;
    std::string text = GetLanguageFileContents(state, &fileName);
    if (text.empty()) {
        UtilScript::LogError(logTag, fileName + ": no such language file; texts show their keys");
    } else {
        XmlPullReader reader(std::move(text), fileName);
        while (reader.ReadToFollowing("entry")) {
            // An entry without attributes goes under the empty key, and a repeated key keeps its
            // last value.
            const std::string key = reader.FirstAttributeValue().value_or("");
            const std::optional<std::string> value = reader.ReadElementText();
            // Leaves the loop without storing the key; the fault check below decides whether the
            // switch still counts.
            if (!value) break;
            // Trimming comes before unescaping, so blanks that unescaping itself produces at the
            // ends are kept.
            state.currentEntrySheets[key] = StringExtensions::UnescapeXML(InvariantNumber::Trim(*value));
        }
        if (!reader.fault().empty()) {
            // What was read stays; the choice is not saved, so the next start tries the saved one again.
            UtilScript::LogError(
                logTag, reader.fault() + "; entries kept from before it: " +
                            InvariantNumber::Format(static_cast<int>(state.currentEntrySheets.size())));
            return;
        }
    }
    // Saved before the announcement, so whatever the refresh runs already finds the new choice
    // stored. Without a maintainer nothing is refreshed.
    Global::language(state.currentLanguage);
    if (const Ref<Maintainer> maintainer = Maintainer::Instance())
        maintainer->LanguageChanged(state.currentLanguage);
}

std::string Language::Get(std::string_view key) {
    State& state = StateOf();
    if (auto it = state.currentEntrySheets.find(key); it != state.currentEntrySheets.end()) return it->second;
    // emplace reports true only for a key not yet in the set, which limits the log to one line
    // until the next switch clears it. The marked key, such as "!!!play!!!", is returned each
    // time.
    if (state.reported.emplace(key).second) {
        UtilScript::LogError(logTag,
                             "no text for key \"" + std::string(key) + "\" in " + state.currentLanguage);
    }
    return "!!!" + std::string(key) + "!!!";
}

TextureRef Language::GetAsset(std::string_view name) {
    State& state = StateOf();
    const std::string path = "Localization/Assets/" + state.currentLanguage + "/" + std::string(name);
    if (auto it = state.pictures.find(path); it != state.pictures.end()) return it->second;
    TextureRef texture;
    std::string problem = "no such picture";
    if (const auto file = Resources::FileOf(path, {".png", ".jpg"})) {
        if (const auto bytes = Files::ReadAllBytes(*file)) {
            // The 1 by 1 texture is only something to load into. It becomes the result when
            // decoding succeeds; otherwise `problem` holds the reason for the log.
            auto decoded = std::make_shared<Texture>(1, 1);
            if (decoded->LoadImage(*bytes, &problem)) texture = std::move(decoded);
        }
    }
    if (!texture && state.reported.emplace(path).second) UtilScript::LogError(logTag, path + ": " + problem);
    // Failures are cached as well, so a missing picture costs one search of the files and not one
    // per refresh.
    state.pictures.emplace(path, texture);
    return texture;
}

}  // namespace crusher
