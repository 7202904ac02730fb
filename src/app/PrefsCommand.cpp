/*
 * Lists or clears the saved preferences of one profile from the command line. RunPrefsCommand
 * applies the folder options while it reads them, then either deletes every entry through Reset or
 * opens the store read-only and hands the password from the configuration asset to List. List
 * decrypts the entries, escapes them with Printable and prints aligned rows. Both paths work on
 * the one shared PreferenceStore, which has to be open before Reset or List runs. Results go to
 * standard output, errors to standard error with status 2.
 */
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
#include "io/Resources.h"

namespace crusher {

namespace {

// Compared with the stored key as it stands, before decryption, so this record must keep its
// unencrypted key. The default below is shown when the profile holds no such entry.
constexpr const char* kRosterKey = "crusherCompany";
constexpr const char* kRosterDefault = R"({"crusherDatas":[0]})";

constexpr const char* kUsage =
    "usage: crusher prefs [--reset] [--profile DIR] [--resources DIR]\n"
    "  lists the saved values of the profile (decrypted) and the crusher roster record;\n"
    "  --reset deletes them all.\n";

// The length of the valid UTF-8 sequence at `at` that a terminal shows as text, or 0: malformed
// sequences, C1 controls and the line separators and direction overrides that rearrange what follows.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // Bytes 80 to C1 and F5 to FF cannot lead a valid sequence and reach the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte keeps out overlong forms (after E0 and F0), UTF-16 surrogates
        // (after ED) and code points above U+10FFFF (after F4).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end of a text cut off
    // inside a sequence.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    if (lead == 0xC2 && byte(at + 1) <= 0x9F) return 0;  // U+0080 to U+009F
    // These are U+2028 to U+202E, and the next line covers U+2066 to U+2069. For example E2 80 AE,
    // the right-to-left override, gives 0 and is then escaped byte by byte.
    if (lead == 0xE2 && byte(at + 1) == 0x80 && byte(at + 2) >= 0xA8 && byte(at + 2) <= 0xAE) return 0;
    if (lead == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) >= 0xA6 && byte(at + 2) <= 0xA9) return 0;
    return length;
}

}  // namespace

// Saved texts are shown on one line with every byte a terminal would act on escaped (controls, broken
// UTF-8, direction overrides), so no saved value can drive or disguise the listing.
std::string Printable(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Doubling the backslash keeps escapes unambiguous: a saved backslash followed by x1b
        // shows two backslashes, a real escape byte shows one.
        if (text[i] == '\\') {
            out += "\\\\";
            ++i;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += text[i++];
        } else if (const std::size_t length = byte >= 0x80 ? PrintableSequence(text, i) : 0) {
            out.append(text, i, length);
            i += length;
        } else {
            // One byte is escaped at a time, so decoding resumes at the very next byte after a
            // broken sequence. Byte 0x1B gives the digits 1 (0x1B >> 4) and b (0x1B & 0xF).
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++i;
        }
    }
    return out;
}

namespace {

// Numbers become text as well, so List can pass every stored type through the same decryption
// attempt. An added alternative in Value needs its own branch, as the last line throws for
// anything but a double.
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

// Needs an open store. The roster is set aside during the loop because it is not encrypted, and
// key and value are decrypted independently so each can fall back to its stored text.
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
    // Appended after the sort, so the roster stays the last row whatever the other keys are.
    rows.push_back(
        {kRosterKey, Printable(roster.value_or(kRosterDefault)), roster ? "plain" : "not saved; default"});

    // The roster row is present even for an empty store, so the width is at least its 14
    // characters. With 14 as the widest, a 10-byte key is followed by 14 - 10 + 2 = 6 spaces.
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

// Needs a store opened for writing. The entries are counted first, since nothing is left to count
// after DeleteAll.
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
    // Only noted here and acted on after the loop, so a bad argument later in the line returns
    // before anything is deleted.
    bool reset = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--reset") {
            reset = true;
        } else if (args[i] == "--profile" && i + 1 < args.size()) {
            // The increment consumes the folder word. With no word after it, the option falls
            // through to the "unexpected" branch.
            Application::persistentDataPath(args[++i]);
        } else if (args[i] == "--resources" && i + 1 < args.size()) {
            const std::filesystem::path folder = args[++i];
            // The error_code overload reports failure as false instead of throwing, so an
            // unreadable path gets the same message as an absent one.
            std::error_code missing;
            if (!std::filesystem::is_directory(folder, missing)) {
                std::cerr << "crusher prefs: the resources folder " << Printable(folder.string())
                          << " does not exist\n";
                return 2;
            }
            Resources::SetRoot(folder);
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
    // Comes before the configuration is loaded: deleting needs no password, so a reset works even
    // when that asset cannot be read.
    if (reset) {
        PreferenceStore::Open(Application::persistentDataPath());
        return Reset();
    }
    // Listing only reads: a damaged database stays where it is, for the game (or --reset) to deal with.
    try {
        PreferenceStore::OpenReadOnly(Application::persistentDataPath());
    } catch (const std::exception& failure) {
        std::cerr
            << "crusher prefs: " << Printable(failure.what())
            << "\n  the game moves a damaged database aside and starts afresh; prefs --reset deletes it\n";
        return 2;
    }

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
