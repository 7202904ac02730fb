/*
 * Holds the scene's canvases, its layout components and the state of each pressed pointer, and
 * drives them in a fixed order. A frame starts by refreshing canvases, then laying out, then
 * dispatching input, so hit tests see current rectangles. A press looks up the objects that take
 * the press and the drag and stores them in the pointer; later moves and the release go to those
 * stored objects, and only a click searches the screen again. Objects are held through Ref and
 * checked before use, and handlers run inside Scene::Guarded.
 */
#include "ui/UIEventSystem.h"

#include <algorithm>

#include "core/Scene.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/AlphaGroup.h"
#include "ui/Canvas.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Graphic.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/UIRect.h"

namespace crusher {

namespace {
// The first object, from `object` upwards, with an enabled component implementing H.
template <class H>
SceneObject* FindHandler(SceneObject* object) {
    // A null object gives nullptr, so callers can pass on a raycast that hit nothing.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->sceneObject().components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<H*>(component.get()))
                return &t->sceneObject();
        }
    }
    return nullptr;
}

// Every enabled component of the object implementing H hears the event (a button and its press
// animation alike); one that throws is logged and the others still hear it.
template <class H, class Call>
void Send(const Ref<SceneObject>& target, Call&& call) {
    SceneObject* object = target.get();
    if (!object) return;
    // A handler may add or remove components while it runs. The count taken here keeps components
    // added during the event from hearing it, and the second bound in the loop stops the index
    // running past a list that has shrunk.
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count && i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        auto* handler = dynamic_cast<H*>(&component);
        // Enabled is tested just before the call, so a component switched off by an earlier
        // handler is skipped.
        if (handler && component.isActiveAndEnabled()) Scene::Guarded([&] { call(*handler); });
    }
}

// Graphics under a canvas in drawing order (parents before children, siblings in order), skipping
// hidden objects; the last one containing the point is the topmost.
void TopmostIn(const Transform& node, const Vector2& screen, const Camera* camera, Graphic*& hit) {
    // Walks the tree depth first and overwrites `hit` at each match, so the value left at the end
    // is the graphic drawn last. An inactive object ends its whole branch, while a graphic that
    // fails the tests below is only passed over and its children are still searched.
    const SceneObject& object = node.sceneObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
        const UIRect* rect = graphic->rectTransform();
        if (!rect || !AlphaGroup::Combined(*graphic).blocksRaycasts) continue;
        // There is no local point when the rectangle is seen edge-on or lies behind the camera;
        // both count as a miss.
        const auto local = UIRect::ScreenPointToLocalPointInRectangle(*rect, screen, camera);
        if (local && rect->rect().Contains(*local)) hit = graphic;
    }
    // A scroll view's content is hit only where it is drawn, inside the viewport.
    if (const UIRect* rect = object.GetComponent<UIRect>(); rect && ScrollView::IsViewport(*rect)) {
        // The viewport's own graphics were tested above; a point outside it rules out the children
        // only.
        const auto local = UIRect::ScreenPointToLocalPointInRectangle(*rect, screen, camera);
        if (!local || !rect->rect().Contains(*local)) return;
    }
    for (const Transform* child : node.children()) TopmostIn(*child, screen, camera, hit);
}

int DepthOf(const Component& component) {
    int depth = 0;
    for (const Transform* t = component.transform().parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Fitters size elements from their content (deepest first), then groups place children (outermost
// first), so a group sees the sizes its fitted children settled on.
void Layout(std::vector<Component*> elements) {
    // One sorted list serves both passes: fitters read it forwards, deepest first, and groups read
    // it backwards, outermost first. Elements of equal depth keep their given order in the forward
    // pass.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Component* a, const Component* b) { return DepthOf(*a) > DepthOf(*b); });
    for (Component* element : elements) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(element)) {
            Scene::Guarded([&] {
                // Width goes before height because a label's preferred height is that of its lines
                // wrapped at the current width.
                fitter->SetLayoutHorizontal();
                fitter->SetLayoutVertical();
            });
        }
    }
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (auto* group = dynamic_cast<LayoutGroup*>(*it)) Scene::Guarded([&] { group->SetLayout(); });
    }
}
}  // namespace

// ---------------------------------------------------------------- registration

void UIEventSystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    // Adding a canvas twice keeps its first place in the list. The order matters: Raycast puts the
    // later of two otherwise equal canvases on top.
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UIEventSystem::RemoveCanvas(Canvas& canvas) {
    const Canvas* target = &canvas;
    // The sweep also drops references whose canvas is gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return !ref || ref.get() == target; });
}

void UIEventSystem::AddLayout(Component& layout) {
    const Ref<Component> ref(layout);
    if (std::find(layouts_.begin(), layouts_.end(), ref) == layouts_.end()) layouts_.push_back(ref);
    // The flag is set even if the component was already listed, so adding it again still brings a
    // new layout pass.
    layoutDirty_ = true;
}

void UIEventSystem::RemoveLayout(Component& layout) {
    const Component* target = &layout;
    std::erase_if(layouts_, [&](const Ref<Component>& ref) { return !ref || ref.get() == target; });
}

// ---------------------------------------------------------------- upkeep

void UIEventSystem::RefreshCanvases() {
    // Dead references are removed, but disabled canvases stay in the list and are merely not
    // refreshed.
    std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* canvas = ref.get(); canvas && canvas->isActiveAndEnabled())
            Scene::Guarded([&] { canvas->Refresh(); });
    }
}

void UIEventSystem::RebuildLayout() {
    std::erase_if(layouts_, [](const Ref<Component>& ref) { return !ref; });
    // Groups are asked about changed children only when no pass is due yet, since one changed
    // group is enough to lay out the whole list.
    if (!layoutDirty_) {
        for (const Ref<Component>& ref : layouts_) {
            const auto* group = dynamic_cast<const LayoutGroup*>(ref.get());
            if (group && group->isActiveAndEnabled() && group->ChildrenChanged()) layoutDirty_ = true;
        }
    }
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    std::vector<Component*> elements;
    for (const Ref<Component>& ref : layouts_) {
        if (Component* element = ref.get(); element && element->isActiveAndEnabled())
            elements.push_back(element);
    }
    Layout(std::move(elements));
    // Laying out may itself mark groups dirty (a setter used on the way); that is settled already.
    layoutDirty_ = false;
}

void UIEventSystem::ForceRebuildLayoutImmediate(UIRect& rect) {
    // Being static, this neither reads nor clears layoutDirty_, so a pass that is already due
    // still runs later, over the whole scene.
    std::vector<Component*> elements;
    for (LayoutGroup* group : rect.sceneObject().GetComponentsInChildren<LayoutGroup>())
        elements.push_back(group);
    for (ContentSizeFitter* fitter : rect.sceneObject().GetComponentsInChildren<ContentSizeFitter>()) {
        elements.push_back(fitter);
    }
    std::erase_if(elements, [](const Component* c) { return !c->isActiveAndEnabled(); });
    Layout(std::move(elements));
}

void UIEventSystem::OnFrameStart() {
    // The order matters: rectangles take their size from their parents up to the canvas, so
    // canvases come before layout, and the raycasts in the dispatch need both finished.
    RefreshCanvases();
    RebuildLayout();
    DispatchPointers();
}

void UIEventSystem::OnLateUpdate() {
    // Input is not dispatched here, so a press or release is delivered once a frame.
    RefreshCanvases();
    RebuildLayout();
}

// ---------------------------------------------------------------- pointer

Graphic* UIEventSystem::Raycast(const Vector2& screen) const {
    std::vector<Canvas*> order;
    // Walking the list backwards puts later canvases first, and the stable sort keeps that order
    // among equals. Nested canvases are left out because the walk from their root reaches them.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* canvas = it->get();
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) order.push_back(canvas);
    }
    // Top first; among equals the later canvas lies on top.
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        const bool overlayA = a->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        const bool overlayB = b->renderMode() == CanvasRenderMode::ScreenSpaceOverlay;
        // An overlay with sorting order 0 therefore lies above a camera canvas with order 5; the
        // sorting order decides only between canvases on the same side of this test.
        if (overlayA != overlayB) return overlayA;
        return a->sortingOrder() > b->sortingOrder();
    });
    for (const Canvas* canvas : order) {
        Graphic* hit = nullptr;
        TopmostIn(canvas->transform(), screen, canvas->eventCamera(), hit);
        // The search stops at the first canvas with a hit, so canvases below it are not tested.
        if (hit) return hit;
    }
    return nullptr;
}

// The reference points into a vector that may grow, so it holds only until a call with a new id.
// The dispatch finishes with one pointer before it asks for the next.
UIEventSystem::Pointer& UIEventSystem::PointerOf(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id) return pointer;
    }
    Pointer& pointer = pointers_.emplace_back();
    pointer.id = id;
    pointer.event.pointerId = id;
    return pointer;
}

void UIEventSystem::DispatchPointers() {
    if (Input::touchCount() > 0) {
        for (const Touch& touch : Input::touches()) {
            Pointer& pointer = PointerOf(touch.fingerId);
            switch (touch.phase) {
                case TouchPhase::Began:
                    // The position is set directly, not through Move, so a new press does not
                    // start with a movement from an old position.
                    pointer.event.position = touch.position;
                    Press(pointer);
                    break;
                case TouchPhase::Moved:
                    Move(pointer, touch.position);
                    break;
                case TouchPhase::Stationary:
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    // Moving first delivers the last stretch of a drag and gives the release its
                    // final position.
                    Move(pointer, touch.position);
                    Release(pointer, touch.phase == TouchPhase::Canceled);
                    break;
            }
        }
    } else {
        const Vector2 mouse(Input::mousePosition());
        for (int button = 0; button < 3; ++button) {
            const bool down = Input::GetMouseButtonDown(button), up = Input::GetMouseButtonUp(button);
            // Mouse buttons are pointers −1, −2 and −3, apart from every finger id.
            Pointer* pointer = nullptr;
            // A pointer is made only for a button in use. One that is held without a press seen
            // here has its position updated, gets no events and is dropped below.
            if (down || up || Input::GetMouseButton(button)) pointer = &PointerOf(-1 - button);
            if (!pointer) continue;
            pointer->event.button = static_cast<PointerButton>(button);
            if (down) {
                pointer->event.position = mouse;
                Press(*pointer);
            } else {
                Move(*pointer, mouse);
            }
            // A button pressed and released within one frame passes through Press and then
            // Release, so the quick click still counts.
            if (up) Release(*pointer, false);
        }
    }
    std::erase_if(pointers_, [](const Pointer& p) { return !p.pressed; });
}

void UIEventSystem::Press(Pointer& pointer) {
    PointerEventData& event = pointer.event;
    event.pressPosition = event.position;
    event.delta = Vector2(0.0f);
    event.dragging = false;
    pointer.pressed = true;
    pointer.eligibleForClick = true;

    Graphic* hit = Raycast(event.position);
    SceneObject* object = hit ? &hit->sceneObject() : nullptr;
    SceneObject* press = FindHandler<PointerDownHandler>(object);
    // The nearest down handler takes the press, and a click handler is looked for only when there
    // is none. If a child handles only the down event inside a button that handles only clicks,
    // the child takes the press and the button gets no click.
    pointer.press = Ref<SceneObject>(press ? press : FindHandler<PointerClickHandler>(object));
    // The drag target is searched for separately, so a button inside a scroll view can take the
    // press while the scroll view stands ready for the drag.
    pointer.drag = Ref<SceneObject>(FindHandler<DragHandler>(object));
    if (press)
        Send<PointerDownHandler>(pointer.press, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UIEventSystem::Move(Pointer& pointer, const Vector2& position) {
    PointerEventData& event = pointer.event;
    event.delta = position - event.position;
    event.position = position;
    // The position is kept up to date even for a pointer that is not pressed, but events need a
    // press and a real movement.
    if (!pointer.pressed || event.delta == Vector2(0.0f)) return;
    // The distance is measured from where the press began, so slow movement adds up. With a
    // threshold of 10 and steps of 4 pixels in one direction, the drag starts on the third step,
    // at 12, and the first OnDrag carries a delta of 4.
    if (!event.dragging && pointer.drag && glm::length(position - event.pressPosition) >= dragThreshold) {
        event.dragging = true;
        // Dragging something else (a scroll view under a button) takes the press from the pressed element.
        if (pointer.press && pointer.press != pointer.drag) {
            Send<PointerUpHandler>(pointer.press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            // Clearing the press means Release finds nothing to notify, so the element does not
            // get a second up event.
            pointer.press.reset();
            pointer.eligibleForClick = false;
        }
    }
    // The drag goes to the object found at the press, wherever the pointer is now.
    if (event.dragging) Send<DragHandler>(pointer.drag, [&](DragHandler& h) { h.OnDrag(event); });
}

void UIEventSystem::Release(Pointer& pointer, bool canceled) {
    PointerEventData& event = pointer.event;
    pointer.pressed = false;
    // The target is copied and the pointer cleared before handlers run, so they find the press
    // already ended.
    const Ref<SceneObject> press = pointer.press;
    pointer.press.reset();
    pointer.drag.reset();
    if (!press) return;
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // A cancelled touch still sends the up event, so a pressed element can return to rest, but it
    // does not click.
    if (canceled || !pointer.eligibleForClick) return;
    // The screen is searched again at the release point; sliding off the element before letting go
    // gives an up event without a click.
    Graphic* hit = Raycast(event.position);
    const SceneObject* click = FindHandler<PointerClickHandler>(hit ? &hit->sceneObject() : nullptr);
    if (click && click == press.get()) {
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
}

}  // namespace crusher
