/*
 * Runs a table of byte sequences through TextDecoder::Decode, which returns UTF-8 text, or no
 * value when the bytes are invalid.
 */
#include <gtest/gtest.h>

#include "io/TextDecoder.h"

namespace crusher {
namespace {

TEST(TextDecoderTest, AByteOrderMarkSelectsTheEncodingAndIsDropped) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> text;
    };
    // The UTF-32 LE mark begins with the UTF-16 LE mark, so the longer one has to be tried first.
    // The surrogate pair D83D DE00 combines to U+1F600.
    const Case cases[] = {
        {"plain UTF-8", {'a', 0xC3, 0xBC}, "a\xC3\xBC"},
        {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {"UTF-16 LE", {0xFF, 0xFE, 'h', 0, 0xFC, 0}, "h\xC3\xBC"},
        {"UTF-16 BE with a surrogate pair", {0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}, "\xF0\x9F\x98\x80"},
        {"UTF-32 LE", {0xFF, 0xFE, 0, 0, 'x', 0, 0, 0}, "x"},
        {"invalid UTF-8", {'a', 0xC3}, std::nullopt},
        {"overlong UTF-8", {0xC0, 0xAF}, std::nullopt},
        {"UTF-16 lone surrogate", {0xFF, 0xFE, 0x00, 0xD8}, std::nullopt},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextDecoder::Decode(c.bytes), c.text) << c.name;
}

}  // namespace
}  // namespace crusher
