/*
 * Turns raw bytes into UTF-8 text, or refuses them whole. Decode picks the encoding from the
 * leading mark, strips it, and hands the rest to the UTF-16 or UTF-32 converter or to the UTF-8
 * check. The converters rebuild each code point and write it with AppendUtf8, while UTF-8 input is
 * returned unchanged once validated. A single malformed sequence yields nothing; no replacement
 * character is put in.
 */
#include "io/TextDecoder.h"

#include <algorithm>

namespace crusher {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    // The size test comes first because std::equal reads as many bytes as the prefix has.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Expects a Unicode scalar value; the callers reject others beforehand. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Surrogates, D800 to DFFF, exist only as halves of UTF-16 pairs and are not characters.
bool IsScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

std::optional<std::string> FromUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? char32_t(bytes[i] << 8 | bytes[i + 1]) : char32_t(bytes[i + 1] << 8 | bytes[i]);
    };
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // The low half ends at byte i + 3, so a high half at the very end has no partner.
            if (i + 3 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            // A low half that no high half introduced.
            return std::nullopt;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> FromUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    // Whole units only, which also keeps the reads up to i + 3 in bounds.
    if (bytes.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would not
        // fit a signed int.
        const char32_t c = bigEndian ? char32_t(bytes[i]) << 24 | char32_t(bytes[i + 1]) << 16 |
                                           char32_t(bytes[i + 2]) << 8 | char32_t(bytes[i + 3])
                                     : char32_t(bytes[i + 3]) << 24 | char32_t(bytes[i + 2]) << 16 |
                                           char32_t(bytes[i + 1]) << 8 | char32_t(bytes[i]);
        if (!IsScalar(c)) return std::nullopt;
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

bool TextDecoder::IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        std::size_t length;
        char32_t c;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
        } else {
            // A continuation byte where a lead belongs, or a lead of 0xF8 and above.
            return false;
        }
        // The sequence is cut off by the end of the text.
        if (i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        // For example C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and is refused.
        if (c < least || !IsScalar(c)) return false;
        i += length;
    }
    return true;
}

// The order of tests matters: the UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16
// one, FF FE, so it must be tried first. Empty input, or a mark alone, gives an empty text.
std::optional<std::string> TextDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        bytes = bytes.subspan(3);
    else if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return FromUtf32(bytes.subspan(4), true);
    else if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return FromUtf32(bytes.subspan(4), false);
    else if (StartsWith(bytes, {0xFE, 0xFF}))
        return FromUtf16(bytes.subspan(2), true);
    else if (StartsWith(bytes, {0xFF, 0xFE}))
        return FromUtf16(bytes.subspan(2), false);
    std::string text(bytes.begin(), bytes.end());
    if (!IsValidUtf8(text)) return std::nullopt;
    return text;
}

}  // namespace crusher
