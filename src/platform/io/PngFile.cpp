#include "io/PngFile.h"

#include <stb_image_write.h>

namespace crusher {

std::vector<std::uint8_t> PngFile::Encode(std::span<const Color32> pixels, int width, int height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    static_assert(sizeof(Color32) == 4);
    const int stride = width * 4;
    // Starting at the top row with a negative stride flips the picture without a copy and without
    // stb's process-wide flip switch, which other threads may be reading.
    const auto* top = reinterpret_cast<const unsigned char*>(pixels.data()) +
                      static_cast<std::ptrdiff_t>(stride) * (height - 1);
    std::vector<std::uint8_t> out;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, top, -stride)) return {};
    return out;
}

}  // namespace crusher
