/*
 * Checks PrefsCipher against a fixed password, salt and stored text in both directions, then with
 * a changed salt, a wrong password and a salt of the wrong length.
 */
#include <gtest/gtest.h>

#include "frame/PrefsCipher.h"
#include "io/Base64.h"

namespace crusher {
namespace {

// Computed independently of this code base.
constexpr const char* kPassword = "abcd";
// 15 characters long; the replacement salt used below has the same length, while the five of
// "short" are refused.
constexpr const char* kSalt = "0123456789abcde";
constexpr const char* kStored = "MDEyMzQ1Njc4OWFiY2RloSihYiBo0KY=";

TEST(PrefsCipherTest, MatchesTheIndependentVector) {
    EXPECT_EQ(PrefsCipher::Encrypt("12345", kPassword, kSalt), kStored);
    EXPECT_EQ(PrefsCipher::Decrypt(kStored, kPassword, kSalt), "12345");
}

TEST(PrefsCipherTest, ReadsTheSaltFromTheStoredFormNotFromConfiguration) {
    EXPECT_EQ(PrefsCipher::Decrypt(kStored, kPassword, "another15-chars"), "12345")
        << "a changed salt of the same length still reads old values";
}

TEST(PrefsCipherTest, RefusesAWrongPasswordOrSaltLength) {
    EXPECT_EQ(PrefsCipher::Decrypt(kStored, "abce", kSalt), std::nullopt);
    EXPECT_EQ(PrefsCipher::Encrypt("12345", kPassword, "short"), std::nullopt);
}

}  // namespace
}  // namespace crusher
