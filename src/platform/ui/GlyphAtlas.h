#pragma once
// Glyphs as signed-distance bitmaps packed into one single-channel texture, added as text first needs
// them. A distance field is drawn sharp at any size from one rasterisation, so labels that are scaled,
// tweened or seen in the world share the atlas instead of filling it with one copy per size. The atlas
// grows taller when full (existing glyphs keep their place, so texture coordinates in atlas pixels stay
// valid); past its largest size, new glyphs draw as the font's replacement.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace crusher {

class Font;

class GlyphAtlas {
  public:
    static constexpr float kPixelsPerEm = 48.0f;
    static constexpr int kPadding = 6;
    static constexpr std::uint8_t kOnEdge = 160;
    // Distance values per pixel: the padding spans the values below the outline.
    static constexpr float kPerPixel = static_cast<float>(kOnEdge) / kPadding;
    // How far an emboldened glyph's edge moves out, in distance values (0..1).
    static constexpr float kBoldShift = 0.07f;
    // The furthest an edge can move out: the padding holds no distances beyond it.
    static constexpr float kMaxShift = (static_cast<float>(kOnEdge) - 8.0f) / 255.0f;
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in atlas pixels, rows from the top
        float left = 0.0f, top = 0.0f;            // the bitmap's top-left from the pen, per em
        bool empty() const { return width == 0 || height == 0; }
    };

    explicit GlyphAtlas(int initialHeight = 256);
    static GlyphAtlas& Shared();

    // The glyph, rasterised and packed on first use.
    const Glyph& Get(const Font& font, int glyph);

    int width() const { return kWidth; }
    int height() const { return height_; }
    // One byte per pixel, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels were added; the renderer uploads on a change.
    std::uint64_t revision() const { return revision_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Pixels of the glyph at or inside its outline.
    int Coverage(const Glyph& glyph) const;

  private:
    struct Key {
        const Font* font;
        int glyph;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.font) ^ (std::hash<int>()(key.glyph) * 0x9E3779B97F4A7C15ull);
        }
    };
    // A free place of `width` × `height`; false when even the largest atlas is full.
    bool Place(int width, int height, int& x, int& y);

    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int height_;
    // Shelf packing: glyphs fill rows left to right; a row is as tall as its first glyph allows.
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace crusher
