/*
 * Turns typed access into text access: the setters format a value and go through SetString, and
 * the typed getters parse what GetString returns. Keys pass through Encrypt on every lookup, which
 * works because the same text, password and salt give the same form. The switch behind useSecure
 * is shared by the whole process and shapes keys as well as values, so an entry encrypted while it
 * was on is not found once it is off.
 */
#include "frame/SecuredPrefs.h"

#include <stdexcept>

#include "frame/Global.h"
#include "frame/GlobalScriptableObject.h"
#include "frame/InvariantNumber.h"
#include "frame/PrefsCipher.h"
#include "io/PreferenceStore.h"

namespace crusher {

namespace {
bool& UseSecure() {
    static bool useSecure = true;
    return useSecure;
}
}  // namespace

bool SecuredPrefs::useSecure() {
    return UseSecure();
}
void SecuredPrefs::useSecure(bool value) {
    UseSecure() = value;
}

// The reference points into the configuration asset, so it is good only as long as that asset
// stays loaded; copy the text to keep it.
const std::string& SecuredPrefs::Password() {
    const Ref<GlobalScriptableObject> configuration = Global::globalScriptableObject();
    if (!configuration) {
        throw std::runtime_error(
            "GlobalData.json: the configuration asset cannot be loaded; saved values cannot be read or "
            "written");
    }
    return configuration->securePrefPassword;
}

std::string SecuredPrefs::Encrypt(std::string_view strPlain) {
    // Leaving before Password() is called lets the store work without a configuration asset while
    // the switch is off.
    if (!useSecure()) return std::string(strPlain);
    return PrefsCipher::Encrypt(strPlain, Password(), strSalt).value_or(std::string(strPlain));
}

std::string SecuredPrefs::Decrypt(std::string_view strEncript) {
    if (!useSecure()) return std::string(strEncript);
    return PrefsCipher::Decrypt(strEncript, Password(), strSalt).value_or(std::string(strEncript));
}

void SecuredPrefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore::SetString(Encrypt(key), Encrypt(value));
}
void SecuredPrefs::SetInt(std::string_view key, int value) {
    SetString(key, InvariantNumber::Format(value));
}
void SecuredPrefs::SetLong(std::string_view key, std::int64_t value) {
    SetString(key, InvariantNumber::Format(value));
}
void SecuredPrefs::SetFloat(std::string_view key, float value) {
    SetString(key, InvariantNumber::Format(value));
}
void SecuredPrefs::SetBool(std::string_view key, bool value) {
    SetString(key, InvariantNumber::Format(value));
}

std::string SecuredPrefs::GetRowString(std::string_view key) {
    return PreferenceStore::GetString(Encrypt(key), "");
}

std::string SecuredPrefs::GetRowString(std::string_view key, std::string_view defaultValue) {
    auto stored = PreferenceStore::GetString(Encrypt(key));
    // The default is encrypted so that GetString can decrypt either outcome in the same way.
    return stored ? std::move(*stored) : Encrypt(defaultValue);
}

std::string SecuredPrefs::GetString(std::string_view key) {
    return Decrypt(GetRowString(key));
}

std::string SecuredPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Decrypt(GetRowString(key, defaultValue));
}

int SecuredPrefs::GetInt(std::string_view key) {
    return GetInt(key, 0, false);
}
int SecuredPrefs::GetInt(std::string_view key, int defaultValue, bool) {
    // A missing key arrives as "", which has no cipher block, so Decrypt hands it back unchanged
    // and the parse falls through to the default.
    return InvariantNumber::ParseInt(GetString(key)).value_or(defaultValue);
}

std::int64_t SecuredPrefs::GetLong(std::string_view key) {
    return GetLong(key, 0, false);
}
std::int64_t SecuredPrefs::GetLong(std::string_view key, std::int64_t defaultValue, bool) {
    return InvariantNumber::ParseLong(GetString(key)).value_or(defaultValue);
}

float SecuredPrefs::GetFloat(std::string_view key) {
    return GetFloat(key, 0.0f, false);
}
float SecuredPrefs::GetFloat(std::string_view key, float defaultValue, bool) {
    return InvariantNumber::ParseFloat(GetString(key)).value_or(defaultValue);
}

bool SecuredPrefs::GetBool(std::string_view key, bool defaultValue) {
    return InvariantNumber::ParseBool(GetString(key)).value_or(defaultValue);
}

// Tells only that an entry exists: its value may still fail to parse and read as the default.
bool SecuredPrefs::HasKey(std::string_view key) {
    return PreferenceStore::HasKey(Encrypt(key));
}
void SecuredPrefs::DeleteKey(std::string_view key) {
    PreferenceStore::DeleteKey(Encrypt(key));
}
void SecuredPrefs::DeleteAll() {
    PreferenceStore::DeleteAll();
}
void SecuredPrefs::Save() {
    PreferenceStore::Save();
}

}  // namespace crusher
