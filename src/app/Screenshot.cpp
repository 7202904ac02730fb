/*
 * Repacks a captured picture into a tight three-byte-per-pixel buffer, flipped top to bottom, and
 * passes that buffer to stb in one call. Failures come back as false plus a message, and `problem`
 * is left alone on success.
 */
#include "app/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace crusher {

bool WritePng(const Texture& picture, const std::filesystem::path& file, std::string& problem) {
    const int width = picture.width(), height = picture.height();
    if (width <= 0 || height <= 0) {
        problem = "the picture is empty";
        return false;
    }
    // PNG rows run top to bottom; the alpha of a window's pixels means nothing, so it is left out.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    const auto& pixels = picture.pixels();
    for (int y = 0; y < height; ++y) {
        // The source row is counted from the end: with a height of 4, output row 0 reads source
        // row 3 and output row 3 reads source row 0.
        const Color32* row = &pixels[static_cast<std::size_t>(height - 1 - y) * width];
        unsigned char* out = &rgb[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            out[3 * x] = row[x].r;
            out[3 * x + 1] = row[x].g;
            out[3 * x + 2] = row[x].b;
        }
    }
    // stb reports failure only as zero, so errno is cleared first; otherwise the message could
    // quote an error left by some earlier call.
    errno = 0;
    if (stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        problem =
            "cannot write " + file.string() + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace crusher
