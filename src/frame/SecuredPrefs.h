#pragma once
// The encrypting facade over the preference store. Every value is stored as text; while useSecure is on,
// the key and the value are both stored in PrefsCipher's form, under the password of the configuration
// asset (Global::globalScriptableObject()), so the store holds neither the names nor the values readably.
// Failures never surface as errors: an encryption that fails stores the plain text, a decryption that fails
// returns its input (so plain numbers still read back), and a missing or unparsable value gives the default.
// Nothing is cached: every access goes to the store.

#include <cstdint>
#include <string>
#include <string_view>

namespace crusher {

class SecuredPrefs {
  public:
    static constexpr const char* logTag = "SecuredPrefs";
    static constexpr int Iterations = 5;
    // The salt is no secret: it travels at the head of every stored value.
    static constexpr std::string_view strSalt = "crusher.prefs.1";

    static bool useSecure();
    static void useSecure(bool value);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    // The stored, still encrypted text; "" (or the encrypted default) when the key is missing.
    static std::string GetRowString(std::string_view key);
    static std::string GetRowString(std::string_view key, std::string_view defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // The typed getters decrypt whatever `isDecrypt` says; it is kept for the callers that pass it.
    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue, bool isDecrypt);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue, bool isDecrypt);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue, bool isDecrypt);
    static bool GetBool(std::string_view key, bool defaultValue);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every key of the store goes, plain ones included.
    static void DeleteAll();
    static void Save();

  private:
    static std::string Encrypt(std::string_view strPlain);
    static std::string Decrypt(std::string_view strEncript);
    // The configuration asset's password; throws a clear error when the asset cannot be loaded.
    static const std::string& Password();
};

}  // namespace crusher
