#pragma once
// Keeps a scene's UI in step each frame and delivers the pointer to it. At frame start it fits the
// screen-space canvases to the screen, runs a layout pass when a layout changed, then reads the input
// (touches, or the mouse when no finger is down) and sends pointer down, up, click and drag to the
// elements under the pointer. After the late callbacks it fits the canvases again, for cameras that
// moved, and lays out what changed during the frame.
//
// The element under the pointer is the topmost raycast target: overlay canvases above the others,
// higher sorting orders first, and within a canvas later siblings (and children) over earlier ones.
// Hidden objects, disabled graphics and alpha groups that do not block raycasts are passed through.
// Each event goes to the first object from there upwards that handles it, and to every enabled handler
// on that object.

#include <vector>

#include "core/Ref.h"
#include "core/SceneSystem.h"
#include "ui/PointerEvents.h"

namespace crusher {

class Scene;
class Canvas;
class Component;
class Graphic;
class SceneObject;
class UIRect;

class UIEventSystem : public SceneSystem {
  public:
    explicit UIEventSystem(Scene& scene) : scene_(scene) {}

    // A pointer must move this many pixels, pressed, before the element under it is dragged.
    float dragThreshold = 10.0f;

    // The topmost raycast target at a screen point; nullptr over empty space.
    Graphic* Raycast(const Vector2& screen) const;

    // The enabled canvases, in the order they were enabled (the renderer draws from this list).
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Layout groups and content-size fitters of the scene.
    void AddLayout(Component& layout);
    void RemoveLayout(Component& layout);
    void SetLayoutDirty() { layoutDirty_ = true; }
    // Lays out every group whose settings or children changed; all of them when any did.
    void RebuildLayout();
    // Lays out the groups and fitters at and below `rect` now.
    static void ForceRebuildLayoutImmediate(UIRect& rect);

    void OnFrameStart() override;
    void OnLateUpdate() override;

  private:
    struct Pointer {
        int id = 0;
        PointerEventData event;
        Ref<SceneObject> press;  // took the press: has a down handler, else a click handler
        Ref<SceneObject> drag;
        bool eligibleForClick = false;
        bool pressed = false;
    };

    void RefreshCanvases();
    void DispatchPointers();
    Pointer& PointerOf(int id);
    void Press(Pointer& pointer);
    void Move(Pointer& pointer, const Vector2& position);
    void Release(Pointer& pointer, bool canceled);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Component>> layouts_;
    std::vector<Pointer> pointers_;
    bool layoutDirty_ = false;
};

}  // namespace crusher
