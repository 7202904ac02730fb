/*
 * Packs distance-field glyphs into one growing pixel buffer and remembers where each went. A
 * lookup that misses renders the glyph, asks the shelf packer for a place, copies the rows in and
 * raises the revision. Entries are keyed by the font's address, so a font must stay alive while
 * its glyphs are in use.
 */
#include "ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "ui/Font.h"

namespace crusher {

// The clamp is repeated because the pixels are initialised before the height, in order of
// declaration.
GlyphAtlas::GlyphAtlas(int initialHeight)
    : pixels_(static_cast<std::size_t>(kWidth) *
              static_cast<std::size_t>(std::clamp(initialHeight, 16, kMaxHeight))),
      height_(std::clamp(initialHeight, 16, kMaxHeight)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width > kWidth) return false;
    // Glyphs of one size differ little in height; a new shelf starts when this one cannot take the glyph.
    if (cursorX_ + width > kWidth || height > shelfHeight_) {
        // An empty shelf is made taller rather than left behind; the first glyph of all takes this
        // path.
        if (cursorX_ == 0 && shelfY_ + height <= kMaxHeight) {
            shelfHeight_ = std::max(shelfHeight_, height);
        } else {
            shelfY_ += shelfHeight_;
            shelfHeight_ = height;
            cursorX_ = 0;
        }
    }
    if (shelfY_ + shelfHeight_ > height_) {
        // Doubles until the shelf fits: from 256 rows, a shelf ending at 300 gives 512.
        int grown = height_;
        while (grown < shelfY_ + shelfHeight_ && grown < kMaxHeight) grown *= 2;
        grown = std::min(grown, kMaxHeight);
        if (shelfY_ + shelfHeight_ > grown) return false;
        // Rows run from the top, so growing appends rows and keeps every glyph where it was.
        pixels_.resize(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(grown), 0);
        height_ = grown;
    }
    x = cursorX_;
    y = shelfY_;
    // The extra column keeps side-by-side glyphs apart; the caller asks for an extra row for the
    // same reason.
    cursorX_ += width + 1;
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int glyph) {
    const Key key{&font, glyph};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph entry;
    const Font::Bitmap bitmap = font.RenderSdf(glyph, kPixelsPerEm, kPadding, kOnEdge, kPerPixel);
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        if (Place(bitmap.width, bitmap.height + 1, x, y)) {
            for (int row = 0; row < bitmap.height; ++row) {
                std::memcpy(
                    &pixels_[static_cast<std::size_t>(y + row) * kWidth + static_cast<std::size_t>(x)],
                    &bitmap.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width)],
                    static_cast<std::size_t>(bitmap.width));
            }
            entry = {
                x, y, bitmap.width, bitmap.height, bitmap.left / kPixelsPerEm, bitmap.top / kPixelsPerEm};
            ++revision_;
        } else if (glyph != font.replacementGlyph()) {
            // Full: the replacement is probably packed already.
            return glyphs_.emplace(key, Get(font, font.replacementGlyph())).first->second;
        }
    }
    // A glyph without an outline is stored as an empty entry, and so is a replacement that finds
    // no room, which also ends the recursion above. References into the map survive later
    // insertions.
    return glyphs_.emplace(key, entry).first->second;
}

int GlyphAtlas::Coverage(const Glyph& glyph) const {
    int count = 0;
    for (int row = 0; row < glyph.height; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            const std::size_t at =
                static_cast<std::size_t>(glyph.y + row) * kWidth + static_cast<std::size_t>(glyph.x + column);
            if (pixels_[at] >= kOnEdge) ++count;
        }
    }
    return count;
}

}  // namespace crusher
