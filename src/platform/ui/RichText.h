#pragma once
// Reads a label's rich text into runs of one style. Tags: <b>, <i>, <color=…> (#rgb, #rgba, #rrggbb,
// #rrggbbaa, the same without "#", or a name such as "red") and the short form <#rrggbb>, <size=N>;
// each closes with </name>. A tag with a value that cannot be read, or a name not listed, is dropped
// without effect, so the text shows what plainText() promises. Code points come out decoded from UTF-8;
// bytes that are not UTF-8 read as U+FFFD.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MathTypes.h"

namespace crusher {

struct TextStyle {
    Color color = Color::White();
    float size = 36.0f;
    bool bold = false;
    bool italic = false;
    // Set by a colour tag: text outside colour tags follows the label's colour as it changes.
    bool colorTag = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

class RichText {
  public:
    // Runs in order; adjacent text of one style forms one run. Without `rich`, the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base, bool rich = true);
    // The length of the tag starting at `at` (text[at] == '<'), or 0 when it is not one:
    // "<" name ["=" value] ">", "</" name ">" or "<#" value ">", a name being letters, digits, "-", "_".
    static std::size_t TagLength(std::string_view text, std::size_t at);
    // "#f00", "ff000080", "red"; nothing when unreadable.
    static std::optional<Color> ParseColor(std::string_view value);
    // Decodes the code point at `at` and advances past it.
    static char32_t NextCodePoint(std::string_view text, std::size_t& at);
};

}  // namespace crusher
