/*
 * Derives keys with PBKDF2 and runs DES in CBC mode over whole byte buffers held in memory.
 * Encryption and decryption both build a key schedule before touching the data, and give nothing
 * when Nettle refuses the key. The padding that encryption appends is what lets decryption recover
 * the original length, so the two must change together.
 */
#include "io/Crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include <algorithm>

namespace crusher {

namespace {
// Nettle's CBC takes a generic block function; these match its signature exactly.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
    des_encrypt(static_cast<const des_ctx*>(context), length, out, in);
}
void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* out, const std::uint8_t* in) {
    des_decrypt(static_cast<const des_ctx*>(context), length, out, in);
}

std::optional<des_ctx> KeySchedule(const Crypto::DesKey& key) {
    des_ctx context;
    // des_set_key ignores the parity bits and returns 0 for the weak and semi-weak keys.
    if (des_set_key(&context, key.data()) != 1) return std::nullopt;
    return context;
}
}  // namespace

std::vector<std::uint8_t> Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                                 std::span<const std::uint8_t> salt, unsigned iterations,
                                                 std::size_t length) {
    std::vector<std::uint8_t> derived(length);
    // Nettle requires at least one iteration.
    pbkdf2_hmac_sha1(password.size(), password.data(), iterations, salt.size(), salt.data(), length,
                     derived.data());
    return derived;
}

std::optional<std::vector<std::uint8_t>> Crypto::DesCbcEncrypt(const DesKey& key, const DesBlock& iv,
                                                               std::span<const std::uint8_t> plain) {
    const auto context = KeySchedule(key);
    if (!context) return std::nullopt;
    // Five bytes of input get three bytes of value 3; eight bytes, or none, get eight of value 8.
    const std::size_t padding = kDesBlock - plain.size() % kDesBlock;
    std::vector<std::uint8_t> buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
    // Nettle overwrites the vector it is given with the last cipher block, so it works on a copy
    // of the caller's.
    DesBlock chain = iv;
    cbc_encrypt(&*context, EncryptBlocks, kDesBlock, chain.data(), buffer.size(), buffer.data(),
                buffer.data());
    return buffer;
}

std::optional<std::vector<std::uint8_t>> Crypto::DesCbcDecrypt(const DesKey& key, const DesBlock& iv,
                                                               std::span<const std::uint8_t> cipher) {
    // Besides refusing partial blocks, this ensures there is a last byte to read the padding from
    // below.
    if (cipher.empty() || cipher.size() % kDesBlock != 0) return std::nullopt;
    const auto context = KeySchedule(key);
    if (!context) return std::nullopt;
    std::vector<std::uint8_t> buffer(cipher.size());
    DesBlock chain = iv;
    cbc_decrypt(&*context, DecryptBlocks, kDesBlock, chain.data(), cipher.size(), buffer.data(),
                cipher.data());
    const std::size_t padding = buffer.back();
    // The range check has to come before the tail is computed, or the iterator could land before
    // the buffer's start. A 16-byte buffer ending in 3, 3, 3 passes and keeps 13 bytes.
    if (padding == 0 || padding > kDesBlock) return std::nullopt;
    const auto tail = buffer.end() - static_cast<std::ptrdiff_t>(padding);
    if (!std::all_of(tail, buffer.end(), [padding](std::uint8_t b) { return b == padding; }))
        return std::nullopt;
    buffer.erase(tail, buffer.end());
    return buffer;
}

}  // namespace crusher
