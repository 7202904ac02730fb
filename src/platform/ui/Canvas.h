#pragma once
// The root of a UI: how its rectangles reach the screen. A screen-space overlay canvas covers the
// screen with world units equal to pixels (scaled by the scale factor); a screen-space camera canvas
// stands `planeDistance` in front of its camera and fills its view; a world-space canvas is placed like
// any object. Screen-space canvases drive their own rectangle (size, pose and scale) from the screen.
//
// Scale with screen size: the factor blends, in log space, the ratios of the screen's width and height
// to the reference resolution (0 = follow the width, 1 = the height), so a 1080 × 1920 layout keeps its
// proportions on any phone.

#include "core/Component.h"
#include "core/EnumTraits.h"
#include "core/MathTypes.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class Camera;
class UIRect;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumTraits<CanvasRenderMode> {
    static constexpr std::array entries = {
        std::pair{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        std::pair{CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        std::pair{CanvasRenderMode::WorldSpace, "WorldSpace"}};
};
template <>
struct EnumTraits<CanvasScaleMode> {
    static constexpr std::array entries = {
        std::pair{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        std::pair{CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode() const { return renderMode_; }
    void renderMode(CanvasRenderMode value);
    // The camera of a screen-space camera canvas, or the one that sees a world-space canvas.
    Camera* worldCamera() const;
    void worldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void planeDistance(float value);
    // Higher orders are drawn over lower ones, and take the pointer first.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void scaleMode(CanvasScaleMode value);
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void referenceResolution(const Vector2& value);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float value);
    // Canvas units per screen pixel: the constant factor, or the one computed from the screen.
    float scaleFactor() const;
    void scaleFactor(float value);

    // The outermost canvas above (or this one).
    bool isRootCanvas() const;
    // The camera its elements are seen through; nullptr for overlay (and camera mode without a camera).
    Camera* eventCamera() const;
    // Fits a screen-space canvas's rectangle to the screen and its camera; cheap when nothing changed.
    // The UI event system runs it every frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Canvas>& type);

  private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace crusher
