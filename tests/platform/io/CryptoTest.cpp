/*
 * Checks Base64, PBKDF2 and DES-CBC against published vectors, then checks that malformed input is
 * refused with an empty result. The small helpers turn text and hex into bytes, so that the
 * vectors can be written as they appear in the standards. The DES tests share one fixture holding
 * the key, the IV, the plain text and the expected cipher text.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "io/Base64.h"
#include "io/Crypto.h"

namespace crusher {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads two digits per byte; an odd last digit is dropped.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// For the fixed-size key and block types. The hex must not decode to more bytes than the array
// holds; if it is shorter, the rest stays zero.
template <class Array>
Array ArrayFromHex(std::string_view hex) {
    Array array{};
    const auto bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), array.begin());
    return array;
}

TEST(Base64Test, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

// The first six fail on their length, which is not a multiple of four. "Zh==" has a whole length
// but leaves nonzero bits behind the one byte it encodes: "Zg==" is the only accepted spelling of
// "f".
TEST(Base64Test, RefusesTextThatIsNotWholeWellPaddedBase64) {
    for (std::string_view text : {"0", "-5", "abc", "Zg=", "Zm9v!", "Zg==Zg", "Zh=="}) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

// Twenty bytes is exactly one SHA-1 output, so a single block is derived. The two vectors differ
// only in the iteration count.
TEST(CryptoTest, Pbkdf2MatchesTheRfc6070Vectors) {
    EXPECT_EQ(Crypto::Pbkdf2HmacSha1(Bytes("password"), Bytes("salt"), 1, 20),
              FromHex("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    EXPECT_EQ(Crypto::Pbkdf2HmacSha1(Bytes("password"), Bytes("salt"), 2, 20),
              FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
}

// FIPS 81, CBC example: "Now is the time for all " under 0123456789abcdef, IV 1234567890abcdef.
struct DesCbcVector : ::testing::Test {
    const Crypto::DesKey key = ArrayFromHex<Crypto::DesKey>("0123456789abcdef");
    const Crypto::DesBlock iv = ArrayFromHex<Crypto::DesBlock>("1234567890abcdef");
    const std::vector<std::uint8_t> plain = Bytes("Now is the time for all ");
    const std::vector<std::uint8_t> expected = FromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
};

TEST_F(DesCbcVector, EncryptsTheStandardVectorAndPadsAWholeBlock) {
    const auto cipher = Crypto::DesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), plain.size() + 8) << "whole-block input gains a whole block of padding";
    // The published vector has no padding, so only the first 24 of the 32 bytes can be compared
    // with it. The round trip below covers the padding block.
    EXPECT_EQ(std::vector<std::uint8_t>(cipher->begin(), cipher->begin() + 24), expected);
    EXPECT_EQ(Crypto::DesCbcDecrypt(key, iv, *cipher), plain);
}

TEST_F(DesCbcVector, IgnoresTheKeyParityBits) {
    Crypto::DesKey flipped = key;
    // DES takes seven key bits from each byte and leaves the lowest for parity, so flipping that
    // bit must not change the cipher text.
    for (auto& byte : flipped) byte ^= 0x01;
    EXPECT_EQ(Crypto::DesCbcEncrypt(flipped, iv, plain), Crypto::DesCbcEncrypt(key, iv, plain));
}

TEST_F(DesCbcVector, RefusesWeakKeysAndMalformedCipherTexts) {
    const auto weak = ArrayFromHex<Crypto::DesKey>("0101010101010101");
    EXPECT_FALSE(Crypto::DesCbcEncrypt(weak, iv, plain));
    EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, {}));
    // Five bytes are padded to one block of eight, so cutting it to seven leaves no whole block to
    // decrypt.
    auto cipher = *Crypto::DesCbcEncrypt(key, iv, Bytes("12345"));
    EXPECT_FALSE(Crypto::DesCbcDecrypt(key, iv, std::span(cipher).first(7))) << "not a whole block";
    const Crypto::DesKey other = ArrayFromHex<Crypto::DesKey>("fedcba9876543210");
    // A wrong key almost always leaves bad padding; this pair is known to.
    EXPECT_FALSE(Crypto::DesCbcDecrypt(other, iv, cipher));
}

}  // namespace
}  // namespace crusher
