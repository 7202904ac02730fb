#pragma once
// Number, rich-text and colour helpers of Extensions. Numbers are written by our own digit code
// (NumberFormat), never through the C or C++ locale.

#include <memory>
#include <string>
#include <string_view>

#include "core/MathTypes.h"
#include "util/CultureInfo.h"
#include "util/NumberFormatInfo.h"

namespace crusher {

class RenderTexture;

class ExtensionsFormatting {
  public:
    // The culture the dotted format starts from: en-US without the user's overrides.
    static const CultureInfo& culture();
    // The culture's number format with "." for both the decimal point and the groups, built once.
    static const NumberFormatInfo& nfi();

    // "1234567" -> "1.234.567", "1234.5" -> "1.235" (no decimals, rounded half away from zero). The text
    // is read in the invariant culture ("," allowed between groups, "." as the point); text that is not a
    // number throws NumberFormatError, no text at all (null) gives "0".
    static std::string FormatAsDotted(std::string_view text);
    static std::string FormatAsDotted(const char* text);
    // 1234567 -> "1,234,567".
    static std::string FormatAsComma(int text);

    static std::string Bold(std::string_view s);
    static std::string Italic(std::string_view s);
    static std::string Size(std::string_view s, int size);
    static std::string SetColor(std::string_view s, std::string_view color);
    // The colour as RRGGBB hex digits (upper case, no "#").
    static std::string SetColor(std::string_view s, const Color& color);
    static std::string ColorWhite(std::string_view s) { return SetColor(s, std::string_view("white")); }
    static std::string ColorBlack(std::string_view s) { return SetColor(s, std::string_view("black")); }
    static std::string ColorRed(std::string_view s) { return SetColor(s, std::string_view("red")); }
    static std::string ColorGreen(std::string_view s) { return SetColor(s, std::string_view("green")); }
    static std::string ColorBlue(std::string_view s) { return SetColor(s, std::string_view("blue")); }
    // "MyBigCrusher" -> " My Big Crusher": a blank before every letter A to Z, the first included.
    static std::string AddSpacesToSentence(std::string_view Input);

    static Color SetAlpha(const Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    static Color WithAlpha(const Color& color, float alpha) { return SetAlpha(color, alpha); }
    // Fills the target with `color` and clears its depth, through the active-target slot, which is left
    // as it was. No target (the screen) is left alone: the screen is cleared by whoever draws it.
    static void SetRenderTextureColor(const std::shared_ptr<RenderTexture>& renderTexture,
                                      const Color& color);

  private:
    // The 8-bit channel of a colour component: clamped to 0..1, times 255, rounded (ties to even).
    static int ToByte(float component);
};

}  // namespace crusher
