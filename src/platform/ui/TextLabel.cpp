#include "ui/TextLabel.h"

#include "core/TypeRegistry.h"
#include "ui/RichText.h"

namespace crusher {

std::string TextLabel::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = RichText::TagLength(text, i)) {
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
        .Field("richText", &TextLabel::richText_)
        .Field("font", &TextLabel::font_)
        .Field("fontStyle", &TextLabel::fontStyle_)
        .Field("wrap", &TextLabel::wrap_)
        .Field("lineSpacing", &TextLabel::lineSpacing_)
        .Field("bestFit", &TextLabel::bestFit_)
        .Field("minSize", &TextLabel::minSize_)
        .Field("maxSize", &TextLabel::maxSize_);
}

}  // namespace crusher
