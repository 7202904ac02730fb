#pragma once
// Signed distance fields from coverage bitmaps, in time linear in the pixels: the exact Euclidean
// distance transform (Felzenszwalb and Huttenlocher) of the shape's inside and of its outside, taken on
// a bitmap rasterised at twice the wanted size and averaged down, which places the edge to a fraction of
// a pixel. stb_truetype's own field measures every pixel against every curve, about ten times slower,
// and a first frame rasterises dozens of glyphs.

#include <cstdint>
#include <vector>

namespace crusher {

class DistanceField {
  public:
    // `coverage` is (2 × width) × (2 × height), rows from the top, 0..255; the result is width × height:
    // `onEdge` on the outline, rising by `perPixel` for each pixel inside and falling outside.
    static std::vector<std::uint8_t> FromCoverage2x(const std::vector<std::uint8_t>& coverage, int width,
                                                    int height, std::uint8_t onEdge, float perPixel);
};

}  // namespace crusher
