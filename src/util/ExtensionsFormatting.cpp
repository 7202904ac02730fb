/*
 * Turns numbers into grouped text, wraps strings in rich-text tags and fills render textures with
 * a colour. Dotted numbers are parsed into exact decimal digits and then written with a format
 * derived once from the US culture, so no binary rounding comes between the input text and the
 * result. The tag helpers just concatenate and do not escape their input. The texture fill borrows
 * the shared active-target slot and hands it back on the way out.
 */
#include "util/ExtensionsFormatting.h"

#include <cmath>

#include "render/RenderTexture.h"
#include "util/DecimalNumber.h"
#include "util/NumberFormat.h"

namespace crusher {

const CultureInfo& ExtensionsFormatting::culture() {
    return CultureInfo::EnglishUnitedStates();
}

const NumberFormatInfo& ExtensionsFormatting::nfi() {
    // Built on the first call and shared afterwards; the lambda edits a copy, so the culture's own
    // format keeps its separators.
    static const NumberFormatInfo dotted = [] {
        NumberFormatInfo format = culture().numberFormat;
        format.decimalSeparator = ".";
        format.groupSeparator = ".";
        return format;
    }();
    return dotted;
}

std::string ExtensionsFormatting::FormatAsDotted(std::string_view text) {
    if (text == "0") return std::string(text);
    return NumberFormat::Format(DecimalNumber::Parse(text), "N0", nfi());
}

std::string ExtensionsFormatting::FormatAsDotted(const char* text) {
    // Null has to be caught here, because building a string_view from a null pointer is undefined.
    return text == nullptr ? "0" : FormatAsDotted(std::string_view(text));
}

std::string ExtensionsFormatting::FormatAsComma(int text) {
    if (text == 0) return "0";
    return NumberFormat::Format(text, "n0");
}

std::string ExtensionsFormatting::Bold(std::string_view s) {
    return "<b>" + std::string(s) + "</b>";
}

std::string ExtensionsFormatting::Italic(std::string_view s) {
    return "<i>" + std::string(s) + "</i>";
}

std::string ExtensionsFormatting::Size(std::string_view s, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(s) + "</size>";
}

std::string ExtensionsFormatting::SetColor(std::string_view s, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(s) + "</color>";
}

// Alpha is ignored. Each channel gives two digits, high half first: 0.5 becomes 128, written "80".
std::string ExtensionsFormatting::SetColor(std::string_view s, const Color& color) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (float component : {color.r, color.g, color.b}) {
        const int byte = ToByte(component);
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return SetColor(s, std::string_view(hex));
}

int ExtensionsFormatting::ToByte(float component) {
    if (!(component > 0.0f)) return 0;  // NaN too
    if (component > 1.0f) component = 1.0f;
    // 0.5 * 255 is 127.5, a tie that goes to the even 128.
    return static_cast<int>(std::nearbyint(component * 255.0f));
}

std::string ExtensionsFormatting::AddSpacesToSentence(std::string_view Input) {
    std::string out;
    // Worst case: every character is a capital and gains a blank.
    out.reserve(Input.size() * 2);
    for (char c : Input) {
        if (c >= 'A' && c <= 'Z') out += ' ';
        out += c;
    }
    return out;
}

void ExtensionsFormatting::SetRenderTextureColor(const std::shared_ptr<RenderTexture>& renderTexture,
                                                 const Color& color) {
    if (!renderTexture) return;
    // Clears go to the active target; the caller's one is put back even if the clear fails.
    struct Restore {
        RenderTextureRef previous = RenderTexture::active();
        ~Restore() { RenderTexture::active(previous); }
    } restore;
    // The previous target must already be held in restore, since this call replaces it.
    RenderTexture::active(renderTexture);
    RenderTexture::active()->Clear(true, true, color);
}

}  // namespace crusher
