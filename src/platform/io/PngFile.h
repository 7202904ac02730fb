#pragma once
// PNG encoding of 8-bit RGBA pixels through stb_image_write. Safe to call from any thread: it keeps no
// state between calls.

#include <cstdint>
#include <span>
#include <vector>

#include "render/Texture.h"

namespace crusher {

class PngFile {
  public:
    // The PNG file bytes of a width × height picture; rows are read bottom row first (as textures and
    // read-backs hold them) and written top row first, as image viewers expect. Empty when the size
    // does not match the pixels or the encoder fails.
    static std::vector<std::uint8_t> Encode(std::span<const Color32> pixels, int width, int height);
    static std::vector<std::uint8_t> Encode(const Texture& texture) {
        return Encode(texture.pixels(), texture.width(), texture.height());
    }
};

}  // namespace crusher
