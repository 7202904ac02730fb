#include "ui/TextLabel.h"

#include <cctype>

#include "core/TypeRegistry.h"

namespace crusher {

namespace {
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// The length of a tag starting at `at` (text[at] == '<'), or 0 when it is not one.
std::size_t TagLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    const bool closing = i < text.size() && text[i] == '/';
    if (closing) ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    if (i == nameStart && !(i < text.size() && text[i] == '#')) return 0;
    if (!closing && i < text.size() && (text[i] == '=' || text[i] == '#')) {
        // A value runs to the closing bracket, but never across another tag.
        while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
    }
    return i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}
}  // namespace

std::string TextLabel::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text, i)) {
                i += length;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void TextLabel::Reflect(TypeBuilder<TextLabel>& type) {
    type.Field("text", &TextLabel::text_)
        .Field("fontSize", &TextLabel::fontSize_)
        .Field("alignment", &TextLabel::alignment_)
        .Field("richText", &TextLabel::richText_);
}

}  // namespace crusher
