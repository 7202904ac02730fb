#pragma once
// A texture as data: a width × height grid of 8-bit RGBA pixels, row 0 at the bottom (as GL samples it).
// Decoding PNG and JPEG goes through stb_image. The renderer uploads a texture when its revision changes,
// which Apply() bumps after the pixels were changed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace crusher {

// A colour with byte channels.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

// Anything pixels can be read back from, such as a render target.
class PixelSource {
  public:
    virtual ~PixelSource() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // (0, 0) is the bottom-left pixel.
    virtual Color32 ReadPixel(int x, int y) const = 0;
};

class Texture {
  public:
    enum class Format { RGBA32, ARGB32 };
    // Larger images are refused when decoding.
    static constexpr int kMaxSide = 8192;

    Texture(int width, int height, Format format = Format::RGBA32, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // For code that fills the whole picture at once (a read-back); call Apply() after.
    std::vector<Color32>& pixels() { return pixels_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // Decodes PNG or JPEG file bytes into this texture, which takes the image's size (at most kMaxSide
    // pixels a side). On failure the texture is unchanged, false comes back and `problem` (when given)
    // says why.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string* problem = nullptr);
    // Copies the rectangle (x, y, width, height) of `source` to (destX, destY); what falls outside either
    // side is skipped.
    void ReadPixels(const PixelSource& source, int x, int y, int width, int height, int destX, int destY);
    // The picture as PNG file bytes (top row first, as image files keep it); empty when encoding failed.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Marks the pixels as changed, for the renderer to upload.
    void Apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

  private:
    int width_;
    int height_;
    Format format_;
    bool mipmaps_;
    std::vector<Color32> pixels_;
    std::uint64_t revision_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace crusher
