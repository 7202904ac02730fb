/*
 * Measures rendered pictures so that tests can assert on counts and not on exact images. Distance
 * is the common measure behind CountNear and CountChanged, while SameHue compares channel
 * proportions for CountMatching. Float coordinates are cut to whole pixels by casts.
 */
#include "support/PictureChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace crusher::test {

// The largest channel difference decides and alpha is ignored: (10, 20, 30) against (12, 15, 30)
// gives 5.
int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Values outside 0 to 1 are clamped, 0.5 becomes 127.5 and rounds to 128, and alpha is always 255.
Color32 ToBytes(const Color& c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

int CountNear(const Texture& picture, const Rect& area, Color32 colour, int tolerance) {
    int count = 0;
    // The area is cut to the picture and its far edges are exclusive: x 2.7 with width 3 covers
    // columns 2, 3 and 4.
    for (int y = std::max(0, static_cast<int>(area.y));
         y < std::min(picture.height(), static_cast<int>(area.y + area.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(area.x));
             x < std::min(picture.width(), static_cast<int>(area.x + area.width)); ++x) {
            if (Distance(picture.GetPixel(x, y), colour) <= tolerance) ++count;
        }
    }
    return count;
}

int CountChanged(const Texture& a, const Texture& b, const Rect& area) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            // Differences of up to 8 count as unchanged, which absorbs small rendering noise.
            if (Distance(a.GetPixel(x, y), b.GetPixel(x, y)) > 8) ++count;
        }
    }
    return count;
}

bool SameHue(Color32 pixel, const Color& material) {
    // The small additions keep black from dividing by zero. Pixel (100, 50, 50) has a red share of
    // 100 / 201 = 0.498, and material (0.8, 0.4, 0.4) has 0.8 / 1.601 = 0.4997, so they match.
    const float sum = static_cast<float>(pixel.r + pixel.g + pixel.b) + 1.0f;
    const float msum = material.r + material.g + material.b + 1e-3f;
    return std::abs(pixel.r / sum - material.r / msum) < 0.06f &&
           std::abs(pixel.g / sum - material.g / msum) < 0.06f &&
           std::abs(pixel.b / sum - material.b / msum) < 0.06f;
}

int CountMatching(const Texture& picture, const std::vector<ColourSample>& samples) {
    int count = 0;
    for (const auto& [at, colour] : samples) {
        if (SameHue(picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), colour)) ++count;
    }
    return count;
}

std::size_t DistinctColours(const Texture& picture) {
    std::set<std::uint32_t> colours;
    for (const Color32& p : picture.pixels())
        colours.insert(static_cast<std::uint32_t>((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)));
    // Dropping three bits merges near shades: 0 to 7 become 0, and 8 becomes 1.
    return colours.size();
}

Rect Inner(const Rect& r) {
    return {r.x + r.width * 0.2f, r.y + r.height * 0.2f, r.width * 0.6f, r.height * 0.6f};
}

}  // namespace crusher::test
