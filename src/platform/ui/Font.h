#pragma once
// A TrueType or OpenType font file, read with stb_truetype: glyph lookup, metrics as fractions of the
// em square, and glyphs rendered as signed-distance bitmaps for the glyph atlas. stb_truetype trusts
// its input, so a file is checked (its table directory lies inside the file, the tables text layout
// needs are there) before it is used; a damaged file is refused with the reason.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crusher {

class Font {
  public:
    // nullptr with `problem` set when the file cannot be read or is not a usable font.
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file, std::string* problem);
    static std::unique_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                           std::string* problem);

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit Font(Key);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The file it came from (or the name given).
    const std::string& name() const { return name_; }

    // 0 (the font's missing-glyph box) when the font has no glyph for `c`.
    int GlyphIndex(char32_t c) const;
    // What a character missing from the font is drawn with: U+FFFD's glyph, else "?", else the box.
    int replacementGlyph() const { return replacement_; }
    // The glyph for `c`, or the replacement.
    int GlyphOrReplacement(char32_t c) const;

    // Per em: above the baseline (positive), below it (negative), and the gap between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float Advance(int glyph) const;
    float Kerning(int left, int right) const;

    // A signed-distance bitmap of the glyph at `pixelsPerEm`, `padding` pixels wide on every side;
    // `onEdge` is the value on the outline, rising by `perPixel` for each pixel inside. Rows run top
    // to bottom; `left` and `top` place the bitmap's top-left corner relative to the pen on the
    // baseline, in pixels (y up). Empty for glyphs without an outline (a space).
    struct Bitmap {
        int width = 0, height = 0;
        float left = 0.0f, top = 0.0f;
        std::vector<std::uint8_t> pixels;
    };
    Bitmap RenderSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge, float perPixel) const;
    // The same measured exactly against the outline's curves by stb_truetype: the reference, about ten
    // times slower.
    Bitmap RenderExactSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge,
                          float perPixel) const;

  private:
    struct Info;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Info> info_;
    std::string name_;
    float emScale_ = 0.0f;  // font units to em
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    int replacement_ = 0;
};

}  // namespace crusher
