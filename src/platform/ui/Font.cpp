/*
 * Loads a font through stb_truetype and serves glyph lookup, metrics and distance-field bitmaps.
 * FromFile reads the bytes and hands them to FromBytes, which checks the table directory, moves
 * the bytes into the new Font and only then initialises stb, which keeps pointing into them.
 * Metrics are stored in ems, so callers multiply by their own size. Failed loads return nullptr
 * and, if asked, a reason in `problem`.
 */
#include "ui/Font.h"

#include <stb_truetype.h>

#include <array>
#include <string_view>

#include "io/Files.h"
#include "ui/DistanceField.h"

namespace crusher {

struct Font::Info {
    stbtt_fontinfo stb{};
};

namespace {
// Font files are big-endian: bytes 00 01 00 00 read as 65536. The caller makes sure four bytes are
// there.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Checks the table directory of the font at `offset`: every table within the file, and the tables
// that metrics and outlines come from present.
bool CheckTables(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::string* problem) {
    // `problem` may be null, in which case the reason is dropped.
    const auto fail = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (offset + 12 > bytes.size()) return fail("the file ends inside its header");
    // The table count sits at byte 4 of the 12-byte header, and each record takes 16 bytes: 10
    // tables need 12 + 160 = 172 bytes from `offset`. Both size tests must come before the loop,
    // which reads the records without further checks.
    const std::size_t tables = (std::size_t{bytes[offset + 4]} << 8) | bytes[offset + 5];
    if (offset + 12 + tables * 16 > bytes.size()) return fail("the file ends inside its table directory");
    bool hasCmap = false, hasHead = false, hasHhea = false, hasHmtx = false, hasOutlines = false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = offset + 12 + i * 16;
        const std::string_view tag(reinterpret_cast<const char*>(&bytes[entry]), 4);
        // A record holds its tag at 0, the table's start at 8 and its length at 12. The start
        // counts from the beginning of the file, not from `offset`. In 64 bits the sum of two
        // 32-bit values cannot wrap.
        const std::uint64_t start = ReadU32(bytes, entry + 8), length = ReadU32(bytes, entry + 12);
        if (start + length > bytes.size())
            return fail("its table '" + std::string(tag) + "' lies beyond the end of the file");
        hasCmap |= tag == "cmap";
        hasHead |= tag == "head";
        hasHhea |= tag == "hhea";
        hasHmtx |= tag == "hmtx";
        // Outlines come either as TrueType ("glyf") or as CFF, whose four-character tag ends in a
        // space.
        hasOutlines |= tag == "glyf" || tag == "CFF ";
    }
    if (!(hasCmap && hasHead && hasHhea && hasHmtx && hasOutlines))
        return fail("tables needed for text are missing");
    return true;
}
}  // namespace

Font::Font(Key) : info_(std::make_unique<Info>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file, std::string* problem) {
    // With an error code, exists reports failure as false instead of throwing; the second call
    // below only picks the message.
    std::error_code error;
    auto bytes = std::filesystem::exists(file, error) ? Files::ReadAllBytes(file) : std::nullopt;
    if (!bytes) {
        if (problem) *problem = std::filesystem::exists(file, error) ? "cannot be read" : "no such file";
        return nullptr;
    }
    return FromBytes(std::move(*bytes), file.string(), problem);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                      std::string* problem) {
    if (bytes.size() < 12 || bytes.size() > (std::size_t{1} << 30)) {
        if (problem) *problem = "not a font file (too short or too large)";
        return nullptr;
    }
    // Index 0 picks the first font when the file is a collection.
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0) {
        if (problem) *problem = "not a TrueType or OpenType font";
        return nullptr;
    }
    // Must run before stbtt_InitFont, which is given no buffer length and so cannot check table
    // positions against it.
    if (!CheckTables(bytes, static_cast<std::size_t>(offset), problem)) return nullptr;

    auto font = std::make_unique<Font>(Key{});
    font->bytes_ = std::move(bytes);
    font->name_ = std::move(name);
    // stb keeps this pointer rather than a copy, so it must come from the font's own bytes_, and
    // those must not be reallocated while the font lives.
    if (!stbtt_InitFont(&font->info_->stb, font->bytes_.data(), offset) || font->info_->stb.numGlyphs <= 0) {
        if (problem) *problem = "not a usable font";
        return nullptr;
    }
    const stbtt_fontinfo& stb = font->info_->stb;
    // The size of one font unit in ems: with 2048 units per em, an advance of 1024 becomes 0.5.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&stb, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&stb, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    // Descent is normally negative, being below the baseline, so ascent must be the greater of the
    // two.
    if (!(font->emScale_ > 0.0f) || font->ascent_ <= font->descent_) {
        if (problem) *problem = "its metrics are damaged";
        return nullptr;
    }
    // Prefers U+FFFD, then '?'. If the font has neither, replacement_ ends as 0, the font's own
    // missing-glyph shape.
    for (const char32_t candidate : {U'\uFFFD', U'?'}) {
        if ((font->replacement_ = font->GlyphIndex(candidate)) != 0) break;
    }
    return font;
}

// Returns 0 when the font has no glyph for the character.
int Font::GlyphIndex(char32_t c) const {
    return stbtt_FindGlyphIndex(&info_->stb, static_cast<int>(c));
}

int Font::GlyphOrReplacement(char32_t c) const {
    const int glyph = GlyphIndex(c);
    return glyph != 0 ? glyph : replacement_;
}

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->stb, glyph, &advance, &bearing);
    return static_cast<float>(advance) * emScale_;
}

float Font::Kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->stb, left, right)) * emScale_;
}

// Takes the glyph's box at double scale, widens it to whole coarse pixels plus padding, draws the
// glyph into that larger bitmap and has DistanceField reduce it. Glyphs without ink return the
// default Bitmap.
Font::Bitmap Font::RenderSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge,
                             float perPixel) const {
    Bitmap out;
    const stbtt_fontinfo& stb = info_->stb;
    if (stbtt_IsGlyphEmpty(&stb, glyph)) return out;
    // Rasterised at twice the size; the field is taken there and averaged down.
    const float fine = emScale_ * pixelsPerEm * 2.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&stb, glyph, fine, fine, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    // Rounds down for negatives too, where plain division rounds towards zero: -3 gives -2, not
    // -1. Applied to v + 1 it rounds a half up instead.
    const auto floorHalf = [](int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
    const int left = floorHalf(x0) - padding, top = floorHalf(y0) - padding;
    const int right = floorHalf(x1 + 1) + padding, bottom = floorHalf(y1 + 1) + padding;
    const int width = right - left, height = bottom - top;
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * 2 *
                                       static_cast<std::size_t>(height) * 2);
    const std::size_t stride = static_cast<std::size_t>(width) * 2;
    // Where the glyph's box starts inside the padded bitmap. With x0 = -3, x1 = 8 and padding 4,
    // left is -6 and right is 8, giving 28 fine columns; the glyph starts at column -3 + 12 = 9
    // and takes 11. The rest stays zero, which counts as outside.
    const std::size_t origin =
        static_cast<std::size_t>(y0 - 2 * top) * stride + static_cast<std::size_t>(x0 - 2 * left);
    stbtt_MakeGlyphBitmap(&stb, coverage.data() + origin, x1 - x0, y1 - y0, static_cast<int>(stride), fine,
                          fine, glyph);
    out.width = width;
    out.height = height;
    out.left = static_cast<float>(left);
    out.top = static_cast<float>(-top);  // rows run down from the glyph's top
    out.pixels = DistanceField::FromCoverage2x(coverage, width, height, onEdge, perPixel);
    return out;
}

// Has stb compute the field from the outlines at single scale, with the same parameters and the
// same sign for `top` as RenderSdf. A null result, as for an empty glyph, returns the default
// Bitmap.
Font::Bitmap Font::RenderExactSdf(int glyph, float pixelsPerEm, int padding, std::uint8_t onEdge,
                                  float perPixel) const {
    Bitmap out;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    const float scale = emScale_ * pixelsPerEm;
    unsigned char* pixels = stbtt_GetGlyphSDF(&info_->stb, scale, glyph, padding, onEdge, perPixel, &width,
                                              &height, &xoff, &yoff);
    if (!pixels) return out;
    out.width = width;
    out.height = height;
    out.left = static_cast<float>(xoff);
    out.top = static_cast<float>(-yoff);
    // Copied before the buffer is released, since stb allocated it and it has to go back through
    // stbtt_FreeSDF.
    out.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    stbtt_FreeSDF(pixels, nullptr);
    return out;
}

}  // namespace crusher
