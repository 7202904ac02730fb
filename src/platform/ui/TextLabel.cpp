/*
 * Keeps a label's text settings, measures the size the text wants, and strips tags from text.
 * Changing the text or font size asks for a new layout pass when an active ContentSizeFitter sits
 * on the same element. Measuring goes through RichText::Parse and TextLayout, while stripping
 * shares only the tag recognition with Parse.
 */
#include "ui/TextLabel.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "ui/ContentSizeFitter.h"
#include "ui/FontLibrary.h"
#include "ui/RichText.h"
#include "ui/TextLayout.h"
#include "ui/UIEventSystem.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
void Refit(const TextLabel& label) {
    if (!label.isActiveAndEnabled()) return;  // fitted when it comes alive
    const ContentSizeFitter* fitter = label.GetComponent<ContentSizeFitter>();
    // A label without an active fitter requests no layout pass from here.
    if (!fitter || !fitter->isActiveAndEnabled()) return;
    if (UIEventSystem* system = label.scene().FindSystem<UIEventSystem>()) system->SetLayoutDirty();
}
}  // namespace

void TextLabel::text(std::string value) {
    // Setting the same text again returns early, so repeated assignments do not keep marking the
    // layout dirty.
    if (value == text_) return;
    text_ = std::move(value);
    Refit(*this);
}

void TextLabel::fontSize(float value) {
    if (value == fontSize_) return;
    fontSize_ = value;
    Refit(*this);
}

Vector2 TextLabel::preferredSize() const {
    TextStyle base;
    base.size = std::max(fontSize_, 0.0f);
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    const std::vector<TextRun> runs = RichText::Parse(text_, base, richText_);
    TextLayoutSettings settings;
    settings.lineSpacing = lineSpacing_;
    settings.family = font_;
    settings.wrap = false;
    settings.rect = {0.0f, 0.0f, 1e9f, 1e9f};
    // The first pass measures without wrapping in a practically unlimited box, so the width is
    // that of the text's widest line.
    const float width = TextLayout::Layout(runs, base.size, settings, FontLibrary::Shared()).bounds.width;
    const UIRect* rect = isActiveAndEnabled() ? rectTransform() : nullptr;
    settings.wrap = wrap_;
    // The height comes from a second pass at the label's current width, so the two results can
    // belong to different layouts: with wrapping on, text 300 wide in a label 100 wide reports
    // width 300 but the height of the wrapped lines. An inactive label's rectangle is not
    // consulted; the measured width stands in.
    settings.rect.width = rect ? rect->rect().width : width;
    const float height = TextLayout::Layout(runs, base.size, settings, FontLibrary::Shared()).bounds.height;
    return {width, height};
}

std::string TextLabel::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // Uses the same test as Parse, so tags that Parse drops as unknown are removed here
            // too, while the "<" in "2 < 3" stays.
            if (const std::size_t length = RichText::TagLength(text, i)) {
                i += length;
                continue;
            }
        }
        // Copying single bytes keeps UTF-8 intact, because '<' never occurs inside a multi-byte
        // sequence.
        out.push_back(text[i++]);
    }
    return out;
}

void TextLabel::Reflect(TypeBuilder<TextLabel>& type) {
    // The fields are bound to the members, not the setters, so writing through them does not call
    // Refit.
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
        .Field("maxSize", &TextLabel::maxSize_)
        .Field("outlineColor", &TextLabel::outlineColor_)
        .Field("outlineWidth", &TextLabel::outlineWidth_);
}

}  // namespace crusher
