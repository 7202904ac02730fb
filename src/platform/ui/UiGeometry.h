#pragma once
// Turns a canvas's hierarchy into UI geometry, headless: images (tinted, with their sprite or as plain
// or rounded rectangles) and text labels (glyphs from the atlas), parents before children and
// siblings in order, as the pointer dispatch sees them stacked. Hidden objects, disabled graphics and
// elements faded out by their alpha groups are skipped. A scroll view's viewport clips what lies
// under it: quads are cut to the viewport on the CPU, so clipped content keeps its batch and the
// same code serves every kind of canvas. Text layouts are cached per label until an input changes.

#include <string>
#include <unordered_map>

#include "core/MathTypes.h"
#include "ui/Rect.h"
#include "ui/TextLayout.h"
#include "ui/UiMesh.h"

namespace crusher {

class Canvas;
class FontLibrary;
class GlyphAtlas;
class Image;
class Transform;
class TextLabel;

class UiGeometry {
  public:
    UiGeometry();
    UiGeometry(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    // Appends the canvas's elements to `mesh`, in the canvas's own space.
    void Build(const Canvas& canvas, UiMesh& mesh);
    // The same in world space, so world-space canvases (one per floating label) share draw calls.
    // Clipping uses the viewport's world bounds, exact for canvases that face along z.
    void BuildInWorld(const Canvas& canvas, UiMesh& mesh);
    // From the canvas's space to the world (screen pixels for an overlay canvas).
    static const Matrix4& CanvasToWorld(const Canvas& canvas);
    // The label's text laid out in its rectangle.
    const TextLayoutResult& LayoutOf(const TextLabel& label);
    // Forgets cached layouts of labels not drawn since the previous call.
    void EndFrame();

    GlyphAtlas& atlas() { return atlas_; }

  private:
    struct Clip {
        bool active = false;
        Rect rect;
    };
    struct LabelKey {
        std::string text;
        std::string font;
        Rect rect;
        float fontSize, lineSpacing, minSize, maxSize;
        int alignment, style;
        bool rich, wrap, bestFit;
        bool operator==(const LabelKey&) const = default;
    };
    struct CachedLayout {
        LabelKey key;
        TextLayoutResult layout;
        bool seen = true;
    };

    void Visit(const Transform& node, const Matrix4& worldToCanvas, Clip clip, UiMesh& mesh);
    void AddImage(const Image& image, const Matrix4& toCanvas, const Clip& clip, UiMesh& mesh);
    void AddLabel(const TextLabel& label, const Matrix4& toCanvas, const Clip& clip, UiMesh& mesh);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    std::unordered_map<const TextLabel*, CachedLayout> layouts_;
};

}  // namespace crusher
