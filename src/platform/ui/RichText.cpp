/*
 * Turns a UTF-8 string into styled runs in one pass. At each '<' Parse asks TagLength whether a
 * tag starts there; if not, NextCodePoint decodes one character and Append adds it to the current
 * run. Opening tags save the style they replace on a stack, and closing tags restore it.
 * ParseColor and ParseSize return nothing for values they cannot read, which makes Parse skip the
 * tag.
 */
#include "ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

namespace crusher {

namespace {
bool IsNameChar(char c) {
    // The cast is needed because bytes above 0x7F are negative where char is signed, and isalnum
    // is undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the forms with three or six digits come out opaque.
    std::array<float, 4> value{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < channels; ++i) {
        int byte = 0;
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, so "f80" reads
            // the same as "ff8800".
            byte = d * 17;
        } else {
            const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            byte = hi * 16 + lo;
        }
        value[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color(value[0], value[1], value[2], value[3]);
}

// Names must be in lower case here, because ParseColor lowers the value before comparing.
constexpr std::array<std::pair<std::string_view, Color>, 16> kNamedColors{{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"clear", {0, 0, 0, 0}},
}};

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so "24px" is refused. Writing the test as !(size > 0)
    // also refuses NaN, which would pass size <= 0.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f) || size > 1000.0f)
        return std::nullopt;
    return size;
}

// Appends `c` to the last run when it has `style`, else starts a run.
void Append(std::vector<TextRun>& runs, const TextStyle& style, char32_t c) {
    if (runs.empty() || !(runs.back().style == style)) runs.push_back({{}, style});
    runs.back().text.push_back(c);
}
}  // namespace

std::size_t RichText::TagLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    const bool closing = i < text.size() && text[i] == '/';
    if (closing) ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // A missing name is allowed only before '#', as in <#f00>. A lone "<" in "a < b" ends here,
    // since a space is not a name character.
    if (i == nameStart && !(i < text.size() && text[i] == '#')) return 0;
    if (!closing && i < text.size() && (text[i] == '=' || text[i] == '#')) {
        // A value runs to the closing bracket, but never across another tag.
        while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
    }
    // The length counts both brackets: <b> gives 3 and <size=20> gives 9. Text that ends before
    // the closing bracket gives 0 and is shown as written.
    return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    const std::string name = Lower(value);
    for (const auto& [known, color] : kNamedColors) {
        if (name == known) return color;
    }
    // Colour helpers write the digits without "#".
    return ParseHex(value);
}

char32_t RichText::NextCodePoint(std::string_view text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `at` must be below text.size(), as the first byte is read unchecked.
    const unsigned char lead = byte(at);
    std::size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3, c = lead & 0x0Fu;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        // Reached by stray continuation bytes (0x80 to 0xBF) and by 0xC0 and 0xC1, which could
        // only begin overlong forms of ASCII.
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: 0xE2 followed by "A" gives U+FFFD and then "A".
            ++at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        c = (c << 6) | (next & 0x3Fu);
    }
    at += length;
    // Overlong forms and surrogates are well formed byte by byte, so they are caught only once the
    // value is complete; the whole sequence then becomes one U+FFFD.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    // Each open tag pushes the style it replaced; its closing tag restores the latest one of its name.
    std::vector<std::pair<std::string, TextStyle>> open;
    TextStyle style = base;
    for (std::size_t i = 0; i < text.size();) {
        // Without `rich` the length stays 0, so every '<' is kept as ordinary text.
        const std::size_t length = rich && text[i] == '<' ? TagLength(text, i) : 0;
        if (length == 0) {
            Append(runs, style, NextCodePoint(text, i));
            continue;
        }
        // A tag has at least three bytes, so what remains between the brackets is never empty and
        // front() is valid.
        std::string_view tag = text.substr(i + 1, length - 2);
        i += length;
        if (tag.front() == '/') {
            const std::string name = Lower(tag.substr(1));
            const auto it = std::find_if(open.rbegin(), open.rend(),
                                         [&](const auto& entry) { return entry.first == name; });
            if (it == open.rend()) continue;
            style = it->second;
            // Erases the matched entry and everything opened after it; next(it).base() is the
            // forward iterator to that same entry. In "<b><i>x</b>y</i>" the </b> ends the italics
            // too, y is plain, and the final </i> finds no match.
            open.erase(std::next(it).base(), open.end());
            continue;
        }
        const std::size_t split = tag.find_first_of("=#");
        const std::string name = Lower(tag.substr(0, split));
        // The value keeps its leading '#', so <#f00> yields an empty name and "#f00", while
        // "size=20" yields "=20" and loses the '=' below.
        std::string_view value = split == std::string_view::npos ? std::string_view{} : tag.substr(split);
        if (!value.empty() && value.front() == '=') value.remove_prefix(1);
        // Quoted values are common in hand-written text.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);

        TextStyle next = style;
        if (name == "b" && value.empty()) {
            next.bold = true;
        } else if (name == "i" && value.empty()) {
            next.italic = true;
        } else if (name == "color" || name.empty()) {
            const auto color = ParseColor(value);
            // A skipped tag pushes nothing, so its closing tag matches an earlier open tag of the
            // same name, or none.
            if (!color) continue;
            next.color = *color;
            next.colorTag = true;
        } else if (name == "size") {
            const auto size = ParseSize(value);
            if (!size) continue;
            next.size = *size;
        } else {
            continue;
        }
        // The short form is stored as "color", so </color> closes it.
        open.emplace_back(name.empty() ? "color" : name, style);
        style = next;
    }
    return runs;
}

}  // namespace crusher
