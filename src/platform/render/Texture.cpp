/*
 * Stores an image as rows of 8-bit RGBA pixels, bottom row first, and moves pictures in and out of
 * it. LoadImage decodes PNG or JPEG bytes through stb and flips the rows on the way in;
 * EncodeToPNG flips them back on the way out. ReadPixels copies a rectangle from any PixelSource,
 * clipped to both sides. The pixel vector is kept at width times height, which the index
 * arithmetic relies on.
 */
#include "render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <limits>
#include <string>

namespace crusher {

namespace {
// Lets unique_ptr free stb's buffer with stb's own function on every way out of LoadImage.
struct StbImageDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
}  // namespace

// Sides are raised to at least 1, so there is always a pixel for GetPixel to clamp to. The pixel
// count uses the members, so width_ and height_ must be declared before pixels_.
Texture::Texture(int width, int height, Format format, bool mipmaps)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      mipmaps_(mipmaps),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Coordinates outside return the nearest edge pixel, while SetPixel ignores them: on a 4-wide
// texture x = 9 reads column 3.
Color32 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        color;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string* problem) {
    // stb takes the length as an int, so larger input is refused before the casts below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (problem) *problem = bytes.empty() ? "no image data" : "image data too large";
        return false;
    }
    // If the header cannot be read, the check is passed over and the decoder below fails with the
    // reason.
    int width = 0, height = 0, channels = 0;
    // Sizes are checked before decoding, so a small file cannot ask for gigabytes of pixels.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
        (width > kMaxSide || height > kMaxSide)) {
        if (problem)
            *problem =
                "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
        return false;
    }
    // The final 4 makes stb deliver RGBA whatever the file holds; channels only receives the
    // file's own count. The members change only after this succeeds, so a failed load leaves the
    // old picture intact.
    std::unique_ptr<stbi_uc, StbImageDeleter> decoded(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        if (problem)
            *problem = std::string("not a PNG or JPEG image (") + (reason ? reason : "unreadable") + ")";
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // stb gives the top row first; rows are kept bottom-up.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // With height 3, row 0 is filled from source row 2 and row 2 from source row 0.
    for (int row = 0; row < height; ++row) {
        const stbi_uc* source = decoded.get() + static_cast<std::size_t>(height - 1 - row) * rowBytes;
        Color32* target = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x, source += 4) target[x] = {source[0], source[1], source[2], source[3]};
    }
    return true;
}

void Texture::ReadPixels(const PixelSource& source, int x, int y, int width, int height, int destX,
                         int destY) {
    for (int row = 0; row < height; ++row) {
        // Source and target are tested pixel by pixel, so clipping does not shift the picture:
        // with x = −1 and destX = 0, column 0 is skipped and column 1 copies source 0 to target 1.
        // A width or height of zero or less copies nothing.
        const int sy = y + row, ty = destY + row;
        if (sy < 0 || sy >= source.height() || ty < 0 || ty >= height_) continue;
        for (int column = 0; column < width; ++column) {
            const int sx = x + column, tx = destX + column;
            if (sx < 0 || sx >= source.width() || tx < 0 || tx >= width_) continue;
            SetPixel(tx, ty, source.ReadPixel(sx, sy));
        }
    }
}

// Hands the pixels to stb as raw bytes, which requires Color32 to be exactly four bytes in r, g,
// b, a order. Returns an empty vector when encoding fails.
std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    const int stride = width_ * 4;
    // Rows are kept bottom-up; a negative stride from the last row writes them top-down.
    const auto* last = reinterpret_cast<const unsigned char*>(pixels_.data()) +
                       static_cast<std::size_t>(height_ - 1) * static_cast<std::size_t>(stride);
    // Captures nothing, so it converts to the plain function pointer stb expects; the output
    // vector travels through the context argument.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, last, -stride)) out.clear();
    return out;
}

}  // namespace crusher
