/*
 * Holds a render target's pixels in memory and offers clears, pixel access and copies on them,
 * plus two process-wide pieces of state: the active target and a pool of temporaries. An empty
 * pixel vector means "not created", so Create, Clear and in-range writes allocate it, while reads
 * treat it as transparent black. Copies build a whole new buffer for the destination. A temporary
 * is taken with GetTemporary and given back with ReleaseTemporary before another caller can reuse
 * it.
 */
#include "render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "render/RenderBackend.h"

namespace crusher {

namespace {
// A weak pointer, so being active does not keep a target alive: once its last owner lets go,
// active() returns nullptr, which means the screen.
std::weak_ptr<RenderTexture>& Active() {
    static std::weak_ptr<RenderTexture> active;
    return active;
}

// The pool owns its textures, so released ones stay allocated until they are matched again.
struct Pooled {
    RenderTextureRef texture;
    bool inUse = false;
};
std::vector<Pooled>& Pool() {
    static std::vector<Pooled> pool;
    return pool;
}

// Clamps before scaling so the cast cannot wrap, then rounds to nearest: 0.5 gives 127.5 and so
// 128, and 1.7 gives 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(std::max(0, depth)) {}

// Does nothing when pixels exist, so calling it never wipes a picture. Both sides are at least 1,
// so the vector is non-empty afterwards. They are widened before multiplying to keep the product
// out of int range limits.
void RenderTexture::Create() {
    if (pixels_.empty()) {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                       Color32{0, 0, 0, 0});
    }
}

// clear() alone keeps the capacity; shrink_to_fit() asks for the memory back.
void RenderTexture::Release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void RenderTexture::Clear(bool clearDepth, bool clearColor, const Color& color) {
    (void)clearDepth;  // no depth is kept in memory: nothing reads it back headless
    // Runs even when only depth is cleared, so the target counts as created after any clear.
    Create();
    if (clearColor) std::fill(pixels_.begin(), pixels_.end(), ToColor32(color));
}

Color32 RenderTexture::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color32{0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

Color RenderTexture::GetPixel(int x, int y) const {
    const Color32 pixel = ReadPixel(x, y);
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

void RenderTexture::SetPixel(int x, int y, const Color& color) {
    // Checked before Create, so a write outside the texture allocates nothing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Create();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        ToColor32(color);
}

void RenderTexture::Blit(const RenderTexture& source, RenderTexture& destination, const Vector2& scale,
                         const Vector2& offset) {
    // Into a fresh buffer, so a texture can be copied onto itself.
    std::vector<Color32> copied(static_cast<std::size_t>(destination.width_) *
                                static_cast<std::size_t>(destination.height_));
    for (int y = 0; y < destination.height_; ++y) {
        for (int x = 0; x < destination.width_; ++x) {
            // Pixel centres in uv, mapped into the source and wrapped back into it.
            const Vector2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(destination.width_),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(destination.height_));
            // With scale −1 and offset 1, row 0 of 4 has v = 0.125, which maps to 0.875 and so to
            // source row 3.
            Vector2 at = uv * scale + offset;
            // Subtracting the floor wraps negatives too: −0.25 becomes 0.75. A tiny negative can
            // round up to exactly 1, which is why the indices below are capped at the last pixel.
            at -= glm::floor(at);
            const int sx =
                std::min(source.width_ - 1, static_cast<int>(at.x * static_cast<float>(source.width_)));
            const int sy =
                std::min(source.height_ - 1, static_cast<int>(at.y * static_cast<float>(source.height_)));
            copied[static_cast<std::size_t>(y) * static_cast<std::size_t>(destination.width_) +
                   static_cast<std::size_t>(x)] = source.ReadPixel(sx, sy);
        }
    }
    // The buffer was sized for the destination, so its dimensions hold and it counts as created
    // even if the source never was.
    destination.pixels_ = std::move(copied);
}

void RenderTexture::Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
                         int pass) {
    // When the back end reports false, the two-argument call picks the scale and offset overload
    // with its defaults, a plain copy, and so does not recurse.
    if (!RenderBackend::Current().Blit(source, destination, material, pass)) Blit(source, destination);
}

RenderTextureRef RenderTexture::active() {
    return Active().lock();
}

void RenderTexture::active(const RenderTextureRef& target) {
    Active() = target;
}

RenderTextureRef RenderTexture::GetTemporary(int width, int height, int depth) {
    for (Pooled& entry : Pool()) {
        const RenderTexture& texture = *entry.texture;
        // Width and height must match exactly; depth may be larger, so a free 24-bit target serves
        // a request for 0. Reused targets keep their old pixels, so a caller that needs a blank
        // one clears it.
        if (!entry.inUse && texture.width_ == width && texture.height_ == height && texture.depth_ >= depth) {
            entry.inUse = true;
            return entry.texture;
        }
    }
    Pool().push_back({std::make_shared<RenderTexture>(width, height, depth), true});
    return Pool().back().texture;
}

// Only marks the entry free. A texture that is not in the pool is ignored.
void RenderTexture::ReleaseTemporary(const RenderTextureRef& texture) {
    for (Pooled& entry : Pool()) {
        if (entry.texture == texture) entry.inUse = false;
    }
}

}  // namespace crusher
