#include "frame/PrefsCipher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "io/Base64.h"
#include "io/Crypto.h"
#include "io/TextDecoder.h"

namespace crusher {

namespace {
using Bytes = std::span<const std::uint8_t>;

Bytes BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The key is a pure function of password and salt, and nearly every call passes the same pair, so the
// last derivation is kept: it is most of the cost of a saved-value access.
Crypto::DesKey DeriveKey(std::string_view password, Bytes salt) {
    struct Derivation {
        std::string password;
        std::vector<std::uint8_t> salt;
        Crypto::DesKey key{};
    };
    thread_local std::optional<Derivation> last;
    if (last && last->password == password &&
        std::equal(salt.begin(), salt.end(), last->salt.begin(), last->salt.end()))
        return last->key;
    const auto derived =
        Crypto::Pbkdf2HmacSha1(BytesOf(password), salt, PrefsCipher::kIterations, Crypto::kDesBlock);
    Crypto::DesKey key{};
    std::copy(derived.begin(), derived.end(), key.begin());
    last = Derivation{std::string(password), {salt.begin(), salt.end()}, key};
    return key;
}

Crypto::DesBlock FirstBlock(Bytes salt) {
    Crypto::DesBlock iv{};
    std::copy_n(salt.begin(), iv.size(), iv.begin());
    return iv;
}
}  // namespace

std::optional<std::string> PrefsCipher::Encrypt(std::string_view plain, std::string_view password,
                                                std::string_view salt) {
    if (salt.size() != kSaltLength) return std::nullopt;
    const Bytes saltBytes = BytesOf(salt);
    const auto cipher =
        Crypto::DesCbcEncrypt(DeriveKey(password, saltBytes), FirstBlock(saltBytes), BytesOf(plain));
    if (!cipher) return std::nullopt;
    std::vector<std::uint8_t> stored(saltBytes.begin(), saltBytes.end());
    stored.insert(stored.end(), cipher->begin(), cipher->end());
    return Base64::Encode(stored);
}

std::optional<std::string> PrefsCipher::Decrypt(std::string_view stored, std::string_view password,
                                                std::string_view salt) {
    if (salt.size() != kSaltLength) return std::nullopt;
    const auto data = Base64::Decode(stored);
    if (!data) return std::nullopt;
    // The salt travels with the value: the first 15 bytes, over the configured salt when there are fewer.
    std::array<std::uint8_t, kSaltLength> buffer{};
    std::copy(salt.begin(), salt.end(), buffer.begin());
    const std::size_t saltBytes = std::min(data->size(), kSaltLength);
    std::copy_n(data->begin(), saltBytes, buffer.begin());
    const Bytes cipher = Bytes(*data).subspan(saltBytes);
    // Checked before deriving a key: an empty or partial block can never decrypt.
    if (cipher.empty() || cipher.size() % Crypto::kDesBlock != 0) return std::nullopt;
    const auto plain = Crypto::DesCbcDecrypt(DeriveKey(password, buffer), FirstBlock(buffer), cipher);
    if (!plain) return std::nullopt;
    return TextDecoder::Decode(*plain);
}

}  // namespace crusher
