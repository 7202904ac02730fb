/*
 * Walks a canvas's transform tree depth first and appends a quad to a UiMesh for each visible
 * image part and glyph. Visit carries a matrix and a clip rectangle down the tree; AddImage and
 * AddLabel work out corners in the element's own units, Apply moves them into the target space,
 * and Emit cuts them to the clip before they reach the mesh. Build and BuildInWorld differ only in
 * the matrix they start from. Label layouts are kept between builds: LayoutOf marks an entry as
 * used and EndFrame drops the unmarked ones, so EndFrame belongs after all of a frame's canvases
 * are built.
 */
#include "ui/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "render/Sprite.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/FontLibrary.h"
#include "ui/GlyphAtlas.h"
#include "ui/Image.h"
#include "ui/RichText.h"
#include "ui/ScrollView.h"
#include "ui/TextLabel.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
constexpr float kItalicSlant = 0.2f;

// Clamping comes before the cast because a value above 1 would otherwise wrap round in the byte:
// 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
Color32 ToColor32(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The point lies in the element's z = 0 plane, and w = 1 lets the matrix's translation count.
// There is no divide by w, so the matrix has to be affine.
Vector3 Apply(const Matrix4& m, float x, float y) {
    return Vector3(m * Vector4(x, y, 0.0f, 1.0f));
}

Rect BoundsOf(const UiMesh::Quad& quad) {
    // Starting from inverted infinities lets the first vertex set both corners. Only x and y
    // count; depth is dropped.
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const UiVertex& v : quad) {
        lo = glm::min(lo, Vector2(v.position));
        hi = glm::max(hi, Vector2(v.position));
    }
    return Rect::MinMax(lo, hi);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min());
    // Holding the upper corner at or above the lower one turns disjoint rectangles into an empty
    // one instead of a negative size: 0..10 against 20..30 gives lo 20, hi 20, width 0. ClipQuad
    // and nested clips rely on this.
    const Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

// Lower-left to upper-left and lower-right to upper-right run along the axes.
bool IsAxisAligned(const UiMesh::Quad& q) {
    constexpr float kEps = 1e-3f;
    // The tolerance grows with the coordinate, as float error does: 0.001 for values up to 1, but
    // 1 at x = 1000.
    const auto same = [](float a, float b) { return std::abs(a - b) <= kEps * std::max(1.0f, std::abs(a)); };
    return same(q[0].position.x, q[1].position.x) && same(q[2].position.x, q[3].position.x) &&
           same(q[0].position.y, q[3].position.y) && same(q[1].position.y, q[2].position.y);
}

// Bilinear blend across the quad: tx runs from the left edge to the right, ty from bottom to top.
// Colour and params are copied from corner 0, which holds only while all four corners share them,
// as AddImage and AddLabel ensure. Blending `local` keeps a cut image's rounded corners measured
// from its original centre.
UiVertex Blend(const UiMesh::Quad& q, float tx, float ty) {
    const auto mix = [&](auto UiVertex::*member) {
        const auto bottom = q[0].*member + (q[3].*member - q[0].*member) * tx;
        const auto top = q[1].*member + (q[2].*member - q[1].*member) * tx;
        return bottom + (top - bottom) * ty;
    };
    UiVertex v = q[0];
    v.position = mix(&UiVertex::position);
    v.uv = mix(&UiVertex::uv);
    v.local = mix(&UiVertex::local);
    return v;
}

// Cuts the quad to `clip`; false when nothing of it is left. A quad that is not axis-aligned in the
// canvas (rotated or slanted) is kept whole unless it lies wholly outside.
bool ClipQuad(UiMesh::Quad& quad, const Rect& clip) {
    const Rect bounds = BoundsOf(quad);
    const Rect kept = Intersect(bounds, clip);
    if (kept.width <= 0.0f || kept.height <= 0.0f) return false;
    if (kept == bounds || !IsAxisAligned(quad)) return true;
    // Corner 0 is the lower left and corner 3 the lower right in element space, so x0 may exceed
    // x1 once a mirroring matrix has been applied.
    const float x0 = quad[0].position.x, x1 = quad[3].position.x;
    const float y0 = quad[0].position.y, y1 = quad[1].position.y;
    const auto fraction = [](float value, float from, float to) {
        return to == from ? 0.0f : (value - from) / (to - from);
    };
    const auto at = [&](float x, float y) { return Blend(quad, fraction(x, x0, x1), fraction(y, y0, y1)); };
    // Keep each corner's side: mirrored elements run right to left.
    const float left = x0 <= x1 ? kept.x : kept.x + kept.width,
                right = x0 <= x1 ? kept.x + kept.width : kept.x;
    const float bottom = y0 <= y1 ? kept.y : kept.y + kept.height,
                top = y0 <= y1 ? kept.y + kept.height : kept.y;
    // All four corners are blended from the old quad before the assignment replaces it. For x from
    // 0 to 100 and a clip starting at 25, the left corners get tx = 0.25, so u moves a quarter of
    // the way along too. Mirrored, with x from 100 to 0, left stays at 100 and right becomes 25,
    // where tx = 0.75.
    quad = {at(left, bottom), at(left, top), at(right, top), at(right, bottom)};
    return true;
}

// The quad is taken by value because ClipQuad rewrites it. One that is clipped away never reaches
// AddQuad, so it cannot start a batch.
void Emit(UiMesh::Quad quad, const std::shared_ptr<const Texture>& texture, bool clipped, const Rect& clip,
          UiMesh& mesh) {
    if (clipped && !ClipQuad(quad, clip)) return;
    mesh.AddQuad(quad, texture);
}
}  // namespace

UiGeometry::UiGeometry() : UiGeometry(FontLibrary::Shared(), GlyphAtlas::Shared()) {}

const Matrix4& UiGeometry::CanvasToWorld(const Canvas& canvas) {
    return canvas.transform().localToWorldMatrix();
}

void UiGeometry::Build(const Canvas& canvas, UiMesh& mesh) {
    // For the canvas itself the two matrices cancel to identity, which is what puts the vertices
    // in its own space. The empty Clip is inactive, so nothing is cut until a viewport is met.
    Visit(canvas.transform(), canvas.transform().worldToLocalMatrix(), Clip{}, mesh);
}

void UiGeometry::BuildInWorld(const Canvas& canvas, UiMesh& mesh) {
    Visit(canvas.transform(), Matrix4(1.0f), Clip{}, mesh);
}

void UiGeometry::EndFrame() {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // The exchange tests the mark and clears it for the next frame in one step. The label
        // pointer serves only as a map key and is not dereferenced here, so an entry can be
        // dropped after its label is gone.
        if (!std::exchange(it->second.seen, false)) {
            it = layouts_.erase(it);
        } else {
            ++it;
        }
    }
}

// The clip is passed by value, so a viewport narrows it for its own descendants and not for its
// siblings.
void UiGeometry::Visit(const Transform& node, const Matrix4& worldToCanvas, Clip clip, UiMesh& mesh) {
    const SceneObject& object = node.sceneObject();
    // Returning here leaves out the whole subtree, while a disabled component below loses only its
    // own quads and the children are still visited.
    if (!object.activeInHierarchy()) return;
    const Matrix4 toCanvas = worldToCanvas * node.localToWorldMatrix();
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            AddImage(*image, toCanvas, clip, mesh);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            AddLabel(*label, toCanvas, clip, mesh);
        }
    }
    // What lies below a scroll view's viewport shows only inside it.
    if (const UIRect* rect = object.GetComponent<UIRect>(); rect && ScrollView::IsViewport(*rect)) {
        // This comes after the object's own graphics, so a viewport's background is cut only by
        // the viewports above it. Only the positions are filled in, as BoundsOf reads nothing
        // else.
        UiMesh::Quad corners{};
        const Rect area = rect->rect();
        corners[0].position = Apply(toCanvas, area.x, area.y);
        corners[1].position = Apply(toCanvas, area.x, area.y + area.height);
        corners[2].position = Apply(toCanvas, area.x + area.width, area.y + area.height);
        corners[3].position = Apply(toCanvas, area.x + area.width, area.y);
        const Rect bounds = BoundsOf(corners);
        // Nested viewports narrow each other: 0..100 outside and 50..150 inside leave 50..100.
        clip.rect = clip.active ? Intersect(clip.rect, bounds) : bounds;
        clip.active = true;
    }
    for (const Transform* child : node.children()) Visit(*child, worldToCanvas, clip, mesh);
}

void UiGeometry::AddImage(const Image& image, const Matrix4& toCanvas, const Clip& clip, UiMesh& mesh) {
    const UIRect* rect = image.rectTransform();
    if (!rect) return;
    const Color color = image.displayColor();
    const Rect area = rect->rect();
    if (color.a <= 0.0f || area.width == 0.0f || area.height == 0.0f) return;

    std::shared_ptr<const Texture> texture;
    Vector2 uv0(0.0f), uv1(1.0f);
    Vector4 border(0.0f);  // in pixels of the sprite: left, bottom, right, top
    float unitsPerPixel = 1.0f;
    Vector2 texels(1.0f);
    if (const SpriteRef& sprite = image.sprite(); sprite && sprite->texture()) {
        texture = sprite->texture();
        texels = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        const Sprite::Rect& part = sprite->rect();
        uv0 = Vector2(part.x, part.y) / texels;
        uv1 = Vector2(part.x + part.width, part.y + part.height) / texels;
        // For other image types the border stays zero, which sends the image down the single-quad
        // path below.
        if (image.type() == ImageType::Sliced) border = sprite->border();
        // Element units per sprite pixel: at 100 pixels per unit a 10-pixel border is 10 units
        // wide, at 50 it is 20.
        unitsPerPixel = 100.0f / sprite->pixelsPerUnit();
    }
    // The check above stops only sizes of exactly zero, so a negative width or height gets here
    // and needs its absolute value.
    const Vector2 half(std::abs(area.width) * 0.5f, std::abs(area.height) * 0.5f);
    const bool sliced = border != Vector4(0.0f);
    // The radius is held to half the shorter side: a 100 by 40 element asking for 30 gets 20.
    const float radius = sliced ? 0.0f : std::clamp(image.cornerRadius(), 0.0f, std::min(half.x, half.y));
    const Vector4 params(static_cast<float>(texture ? UiFill::Sprite : UiFill::Color), radius, half.x,
                         half.y);
    const Color32 tint = ToColor32(color);
    const Vector2 center = area.center();
    const auto corner = [&](float x, float y, float u, float v) {
        // `local` is measured from the centre of the whole element, matching the half size in
        // params, even when the quad is one of nine parts.
        return UiVertex{Apply(toCanvas, x, y), {u, v}, tint, Vector2(x, y) - center, params};
    };
    const auto quad = [&](float x0, float y0, float x1, float y1, Vector2 from, Vector2 to) {
        // A border of zero makes a row or column without extent, which adds no quad.
        if (x0 == x1 || y0 == y1) return;
        Emit({corner(x0, y0, from.x, from.y), corner(x0, y1, from.x, to.y), corner(x1, y1, to.x, to.y),
              corner(x1, y0, to.x, from.y)},
             texture, clip.active, clip.rect, mesh);
    };
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    if (!sliced) {
        quad(x0, y0, x1, y1, uv0, uv1);
        return;
    }
    // Nine parts: the borders keep their size (shrunk together when the element is smaller than
    // them), the middle stretches.
    Vector4 edge = border * unitsPerPixel;
    // The sums are taken before any shrinking so both sides scale by the same factor. Borders of
    // 30 and 10 on a width of 20 give across = 40 and a factor of 0.5, so they become 15 and 5 and
    // the middle column has no width left.
    const float across = edge.x + edge.z, up = edge.y + edge.w;
    if (across > std::abs(area.width))
        edge.x *= std::abs(area.width) / across, edge.z *= std::abs(area.width) / across;
    if (up > std::abs(area.height))
        edge.y *= std::abs(area.height) / up, edge.w *= std::abs(area.height) / up;
    const float xs[4] = {x0, x0 + edge.x, x1 - edge.z, x1};
    const float ys[4] = {y0, y0 + edge.y, y1 - edge.w, y1};
    // Texture cuts use the unshrunk border in pixels, so a squeezed border still shows its whole
    // picture. A full 64-pixel sprite with borders of 16 gives 0, 0.25, 0.75 and 1.
    const float us[4] = {uv0.x, uv0.x + border.x / texels.x, uv1.x - border.z / texels.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + border.y / texels.y, uv1.y - border.w / texels.y, uv1.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            quad(xs[column], ys[row], xs[column + 1], ys[row + 1], {us[column], vs[row]},
                 {us[column + 1], vs[row + 1]});
        }
    }
}

// The returned reference points into the cache: it survives other labels being added, but not
// EndFrame erasing the entry, and a later call for the same label may overwrite its contents.
const TextLayoutResult& UiGeometry::LayoutOf(const TextLabel& label) {
    const UIRect* rect = label.rectTransform();
    const Rect area = rect ? rect->rect() : Rect{};
    // Every input that can move a glyph belongs in this key, or a change to it would keep showing
    // the old layout. The label's colour is left out because AddLabel reads the current one for
    // glyphs without a colour tag.
    LabelKey key{label.text(),
                 label.font(),
                 area,
                 label.fontSize(),
                 label.lineSpacing(),
                 label.minSize(),
                 label.maxSize(),
                 static_cast<int>(label.alignment()),
                 static_cast<int>(label.fontStyle()),
                 label.richText(),
                 label.wrap(),
                 label.bestFit()};
    auto [it, added] = layouts_.try_emplace(&label);
    CachedLayout& cached = it->second;
    cached.seen = true;
    // A new entry's key has not been filled in yet, so it is laid out whatever the comparison
    // says.
    if (!added && cached.key == key) return cached.layout;

    TextStyle base;
    base.color = label.color();
    base.size = std::max(label.fontSize(), 0.0f);  // a negative size would mirror the text
    base.bold = label.fontStyle() == FontStyle::Bold || label.fontStyle() == FontStyle::BoldItalic;
    base.italic = label.fontStyle() == FontStyle::Italic || label.fontStyle() == FontStyle::BoldItalic;
    TextLayoutSettings settings;
    settings.rect = area;
    settings.alignment = label.alignment();
    settings.wrap = label.wrap();
    settings.bestFit = label.bestFit();
    settings.minSize = label.minSize();
    settings.maxSize = label.maxSize();
    settings.lineSpacing = label.lineSpacing();
    settings.family = label.font();
    cached.layout = TextLayout::Layout(RichText::Parse(label.text(), base, label.richText()),
                                       label.fontSize(), settings, fonts_);
    cached.key = std::move(key);
    return cached.layout;
}

void UiGeometry::AddLabel(const TextLabel& label, const Matrix4& toCanvas, const Clip& clip, UiMesh& mesh) {
    if (!label.rectTransform() || label.text().empty()) return;
    const float groups = AlphaGroup::Combined(label).alpha;
    const Color& tint = label.tint();
    // Leaving before LayoutOf also leaves the cache entry unmarked, so a label that stays faded
    // out for a frame is laid out again when it returns, unless LayoutOf was called for it
    // elsewhere.
    if (groups <= 0.0f || tint.a <= 0.0f) return;

    const TextLayoutResult& layout = LayoutOf(label);
    // Outlines first, so no glyph's outline covers its neighbour's fill.
    const bool outlined = label.outlineWidth() > 0.0f && label.outlineColor().a > 0.0f;
    for (const bool outline : {true, false}) {
        if (outline && !outlined) continue;
        for (const PlacedGlyph& placed : layout.glyphs) {
            const GlyphAtlas::Glyph& glyph = atlas_.Get(*placed.font, placed.glyph);
            // A glyph without a picture adds no quad; its neighbours keep their places because the
            // pens come from the layout.
            if (glyph.empty()) continue;
            // The outline pass uses one colour for all glyphs. In the fill pass a colour tag in
            // the text wins over the label's colour, and tint and group alpha multiply whichever
            // was chosen.
            const Color& c = outline ? label.outlineColor() : placed.colorTag ? placed.color : label.color();
            const Color32 color =
                ToColor32({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * groups});
            if (color.a == 0) continue;
            const float size = placed.size;
            float shift = placed.syntheticBold ? GlyphAtlas::kBoldShift : 0.0f;
            if (outline && size > 0.0f) {
                // Canvas units to atlas pixels to distance values.
                const float pixels = label.outlineWidth() / size * GlyphAtlas::kPixelsPerEm;
                shift += pixels * GlyphAtlas::kPerPixel / 255.0f;
            }
            // Past this limit a wider outline no longer grows.
            shift = std::min(shift, GlyphAtlas::kMaxShift);
            // `left` and `top` scale directly with the size, while `width` and `height` are atlas
            // pixels and must first be divided into ems. The box hangs down from its top edge, y1.
            const float x0 = placed.pen.x + glyph.left * size;
            const float y1 = placed.pen.y + glyph.top * size;
            const float x1 = x0 + static_cast<float>(glyph.width) / GlyphAtlas::kPixelsPerEm * size;
            const float y0 = y1 - static_cast<float>(glyph.height) / GlyphAtlas::kPixelsPerEm * size;
            const float slant = placed.italic ? kItalicSlant : 0.0f;
            const Vector4 params(static_cast<float>(UiFill::Glyph), shift, 0.0f, 0.0f);
            const auto corner = [&](float x, float y, int u, int v) {
                // Slants about the pen's height: a point 10 above it moves right by 2, one below
                // it moves left, and the pen line stays put.
                const float slanted = x + slant * (y - placed.pen.y);
                return UiVertex{Apply(toCanvas, slanted, y),
                                {static_cast<float>(u), static_cast<float>(v)},
                                color,
                                Vector2(0.0f),
                                params};
            };
            // v grows downwards in the atlas, so the quad's bottom corners take the larger value.
            const int u0 = glyph.x, u1 = glyph.x + glyph.width, vTop = glyph.y,
                      vBottom = glyph.y + glyph.height;
            Emit({corner(x0, y0, u0, vBottom), corner(x0, y1, u0, vTop), corner(x1, y1, u1, vTop),
                  corner(x1, y0, u1, vBottom)},
                 nullptr, clip.active, clip.rect, mesh);
        }
    }
}

}  // namespace crusher
