#include "app/PrefsCommand.h"

#include <algorithm>
#include <iostream>
#include <variant>

#include "core/Application.h"
#include "frame/FixCultureRuntime.h"
#include "frame/Global.h"
#include "frame/GlobalScriptableObject.h"
#include "frame/InvariantNumber.h"
#include "frame/PrefsCipher.h"
#include "frame/SecuredPrefs.h"
#include "io/Log.h"
#include "io/PreferenceStore.h"

namespace crusher {

namespace {

constexpr const char* kRosterKey = "crusherCompany";
constexpr const char* kRosterDefault = R"({"crusherDatas":[0]})";

constexpr const char* kUsage =
    "usage: crusher prefs [--reset] [--profile DIR]\n"
    "  lists the saved values of the profile (decrypted) and the crusher roster record;\n"
    "  --reset deletes them all.\n";

// Saved texts are shown on one line, with control characters escaped, so no value can drive the terminal.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string TextOf(const PreferenceStore::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return InvariantNumber::Format(*number);
    return InvariantNumber::Format(std::get<double>(value));
}

struct Row {
    std::string key;
    std::string value;
    std::string note;
};

int List(const std::string& password) {
    const auto decrypt = [&](const std::string& stored) -> std::optional<std::string> {
        return PrefsCipher::Decrypt(stored, password, SecuredPrefs::strSalt);
    };
    std::vector<Row> rows;
    std::optional<std::string> roster;
    for (const auto& entry : PreferenceStore::Entries()) {
        const std::string storedValue = TextOf(entry.value);
        if (entry.key == kRosterKey) {
            roster = storedValue;
            continue;
        }
        const auto key = decrypt(entry.key);
        const auto value = decrypt(storedValue);
        // Values that do not decrypt are stored as they read (the facade's own fallback).
        rows.push_back({Printable(key.value_or(entry.key)), Printable(value.value_or(storedValue)),
                        key ? (value ? "" : "value stored in plain text") : "plain key"});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    rows.push_back(
        {kRosterKey, Printable(roster.value_or(kRosterDefault)), roster ? "plain" : "not saved; default"});

    std::size_t width = 0;
    for (const Row& row : rows) width = std::max(width, row.key.size());
    std::cout << "profile: " << PreferenceStore::file().string() << "\n";
    for (const Row& row : rows) {
        std::cout << "  " << row.key << std::string(width - row.key.size() + 2, ' ') << row.value;
        if (!row.note.empty()) std::cout << "  (" << row.note << ")";
        std::cout << "\n";
    }
    return 0;
}

int Reset() {
    const std::size_t count = PreferenceStore::Entries().size();
    PreferenceStore::DeleteAll();
    PreferenceStore::Save();
    std::cout << "profile: " << PreferenceStore::file().string() << "\n  deleted " << count << " saved value"
              << (count == 1 ? "" : "s") << "\n";
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args) {
    FixCultureRuntime::FixCulture();
    bool reset = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--reset") {
            reset = true;
        } else if (args[i] == "--profile" && i + 1 < args.size()) {
            Application::persistentDataPath(args[++i]);
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "crusher prefs: unexpected \"" << Printable(args[i]) << "\"\n" << kUsage;
            return 2;
        }
    }
    // The start-up lines of the frame (device classification) are no part of this listing.
    Log::SetConsole(false, true);
    const auto file = PreferenceStore::FileIn(Application::persistentDataPath());
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        std::cout << "profile: " << file.string() << "\n  nothing saved yet\n  " << kRosterKey << "  "
                  << kRosterDefault << "  (not saved; default)\n";
        return 0;
    }
    PreferenceStore::Open(Application::persistentDataPath());
    if (reset) return Reset();

    const Ref<GlobalScriptableObject> configuration = Global::globalScriptableObject();
    if (!configuration) {
        std::cerr
            << "crusher prefs: GlobalData.json: the configuration asset cannot be loaded, so saved values "
               "cannot be decrypted\n";
        return 2;
    }
    return List(configuration->securePrefPassword);
}

}  // namespace crusher
