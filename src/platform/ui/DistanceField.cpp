/*
 * Turns a double-size coverage bitmap into a signed distance field. The bitmap is split into
 * inside and outside pixels, and SquaredDistances runs once for each set, using Transform1D down
 * the columns and then along the rows. FromCoverage2x combines the two results into signed
 * distances, averages each 2 × 2 block and maps it to a byte.
 */
#include "ui/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crusher {

namespace {
// Stands for "no seed here". It is finite because subtracting two infinities in `parabola` would
// give NaN.
constexpr double kFar = 1e20;

// Squared distances along one line: out[q] = min over p of (q - p)² + f[p], as the lower envelope of
// the parabolas rooted at each p.
void Transform1D(const double* f, int n, double* out, std::vector<int>& v, std::vector<double>& z) {
    // Where the parabolas rooted at q and p cross. Callers pass q > p, so the divisor is positive
    // and q is the lower one to the right of the crossing.
    const auto parabola = [&](int q, int p) {
        return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
    };
    // v[0..k] holds the roots on the envelope, and v[i] is lowest from z[i] to z[i + 1]; hence z
    // needs n + 1 entries. A new parabola that crosses at or before the start of the last one's
    // stretch hides it, so that one is popped. For f = {0, kFar, kFar} only root 0 matters, and
    // out becomes {0, 1, 4}.
    std::size_t k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = parabola(q, v[k]);
        while (k > 0 && s <= z[k]) s = parabola(q, v[--k]);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    // Second pass: q only grows, so k only moves forward, and the infinite last bound stops it at
    // the final parabola.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double d = q - v[k];
        out[q] = d * d + f[v[k]];
    }
}

// Squared distance from every pixel to the nearest pixel where `seed` holds.
std::vector<double> SquaredDistances(const std::vector<bool>& seed, int width, int height) {
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<double> grid(w * h);
    for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = seed[i] ? 0.0 : kFar;
    const std::size_t longest = std::max(w, h);
    std::vector<double> line(longest), out(longest);
    std::vector<int> v(longest);
    std::vector<double> z(longest + 1);
    // The column pass leaves squared vertical distances, which the row pass takes as its f; adding
    // the squared horizontal offset gives the full squared distance.
    for (std::size_t x = 0; x < w; ++x) {
        for (std::size_t y = 0; y < h; ++y) line[y] = grid[y * w + x];
        Transform1D(line.data(), height, out.data(), v, z);
        for (std::size_t y = 0; y < h; ++y) grid[y * w + x] = out[y];
    }
    for (std::size_t y = 0; y < h; ++y) {
        Transform1D(&grid[y * w], width, out.data(), v, z);
        std::copy_n(out.data(), w, &grid[y * w]);
    }
    return grid;
}
}  // namespace

std::vector<std::uint8_t> DistanceField::FromCoverage2x(const std::vector<std::uint8_t>& coverage, int width,
                                                        int height, std::uint8_t onEdge, float perPixel) {
    const int bigWidth = width * 2, bigHeight = height * 2;
    const std::size_t count = static_cast<std::size_t>(bigWidth) * static_cast<std::size_t>(bigHeight);
    std::vector<bool> inside(count), outside(count);
    for (std::size_t i = 0; i < count; ++i) {
        inside[i] = coverage[i] >= 128;
        outside[i] = !inside[i];
    }
    const std::vector<double> toInside = SquaredDistances(inside, bigWidth, bigHeight);
    const std::vector<double> toOutside = SquaredDistances(outside, bigWidth, bigHeight);

    std::vector<std::uint8_t> field(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Signed distance in fine pixels, positive outside, the edge half a pixel from either side's
            // centres; averaged over the four fine pixels of the coarse one, then halved.
            double sum = 0.0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::size_t i =
                        static_cast<std::size_t>(y * 2 + dy) * static_cast<std::size_t>(bigWidth) +
                        static_cast<std::size_t>(x * 2 + dx);
                    sum += inside[i] ? 0.5 - std::sqrt(toOutside[i]) : std::sqrt(toInside[i]) - 0.5;
                }
            }
            // The 0.25 averages and the 0.5 converts fine pixels to coarse ones. A coarse pixel
            // just inside a straight vertical edge has samples -0.5, -1.5, -0.5 and -1.5, so its
            // distance is -0.5; with onEdge 128 and perPixel 16 it stores 136.
            const double distance = sum * 0.25 * 0.5;
            const double value = onEdge - distance * perPixel;
            field[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return field;
}

}  // namespace crusher
