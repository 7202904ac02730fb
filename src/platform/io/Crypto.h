#pragma once
// The ciphers and key derivation the saved values need, through Nettle. DES here obfuscates saved values
// in a format that must stay readable; it is not meant as protection.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace crusher {

class Crypto {
  public:
    static constexpr std::size_t kDesBlock = 8;
    using DesKey = std::array<std::uint8_t, kDesBlock>;
    using DesBlock = std::array<std::uint8_t, kDesBlock>;

    // PBKDF2 (RFC 2898) with HMAC-SHA1.
    static std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                    std::span<const std::uint8_t> salt, unsigned iterations,
                                                    std::size_t length);

    // DES in CBC mode with PKCS #7 padding (always at least one byte, a whole block for whole-block input).
    // Parity bits of the key are ignored. Nothing when the key is one of the weak or semi-weak DES keys,
    // which DES implementations refuse.
    static std::optional<std::vector<std::uint8_t>> DesCbcEncrypt(const DesKey& key, const DesBlock& iv,
                                                                  std::span<const std::uint8_t> plain);
    // Nothing for a weak key, a cipher text that is empty or not whole blocks, or wrong padding.
    static std::optional<std::vector<std::uint8_t>> DesCbcDecrypt(const DesKey& key, const DesBlock& iv,
                                                                  std::span<const std::uint8_t> cipher);
};

}  // namespace crusher
