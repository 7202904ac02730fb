#pragma once
// The stored form of a secured key or value:
//   Base64( salt (15 bytes) + DES-CBC-PKCS7( UTF-8 text ) ),
// key = PBKDF2-HMAC-SHA1(password, salt, 5 iterations, 8 bytes), IV = the first 8 bytes of the salt.
// Texts of 0 to 7 bytes take 32 characters, 8 to 15 bytes 44, 16 to 23 bytes 52. The same text always gives
// the same form, so stored keys can be looked up. Reading takes the salt from the stored form itself.

#include <optional>
#include <string>
#include <string_view>

namespace crusher {

class PrefsCipher {
  public:
    static constexpr std::size_t kSaltLength = 15;
    static constexpr unsigned kIterations = 5;

    // Nothing when the salt is not 15 bytes or the cipher refuses the derived key.
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view password,
                                              std::string_view salt);
    // Nothing for text that is not Base64, holds no whole cipher block, has wrong padding (as a wrong
    // password gives) or does not decode as text.
    static std::optional<std::string> Decrypt(std::string_view stored, std::string_view password,
                                              std::string_view salt);
};

}  // namespace crusher
