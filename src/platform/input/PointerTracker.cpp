/*
 * Translates raw finger, mouse and key reports into queued InputEvents, which Poll hands over and
 * clears. Fingers get small ids that stay fixed from down to up, and the left mouse button also
 * acts as a touch with id 0. The maps of held fingers and mouseTouching_ together decide which ids
 * are taken.
 */
#include "input/PointerTracker.h"

#include <algorithm>

namespace crusher {

bool PointerTracker::FingerHolds(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
}

int PointerTracker::IdFor(std::int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Takes the lowest free id: with 0 and 1 held, lifting 0 gives the next finger 0 again, while
    // a touching mouse makes the first finger start at 1.
    int id = 0;
    while ((id == 0 && mouseTouching_) || FingerHolds(id)) ++id;
    fingers_.emplace(finger, id);
    return id;
}

void PointerTracker::Queue(InputEvent::Kind kind, int id, Vector2 position, KeyCode key) {
    pending_.push_back({kind, id, position, key});
}

void PointerTracker::FingerDown(std::int64_t finger, Vector2 at) {
    Queue(InputEvent::Kind::TouchDown, IdFor(finger), at);
}

void PointerTracker::FingerMove(std::int64_t finger, Vector2 at) {
    if (auto it = fingers_.find(finger); it != fingers_.end())
        Queue(InputEvent::Kind::TouchMove, it->second, at);
}

void PointerTracker::FingerUp(std::int64_t finger, Vector2 at, bool cancelled) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;  // went down before the game listened
    Queue(cancelled ? InputEvent::Kind::TouchCancel : InputEvent::Kind::TouchUp, it->second, at);
    fingers_.erase(it);
}

void PointerTracker::MouseMove(Vector2 at) {
    Queue(InputEvent::Kind::MouseMove, 0, at);
    if (mouseTouching_) Queue(InputEvent::Kind::TouchMove, 0, at);
}

void PointerTracker::MouseButton(int button, bool down, Vector2 at) {
    using Kind = InputEvent::Kind;
    // The position goes first, because Input takes none from button events.
    Queue(Kind::MouseMove, 0, at);
    // A finger already holding id 0 keeps it; the mouse then only acts as a mouse.
    if (button == 0 && down != mouseTouching_ && (!down || !FingerHolds(0))) {
        // Reached only on a real change, so a repeated press queues no second TouchDown.
        mouseTouching_ = down;
        Queue(down ? Kind::TouchDown : Kind::TouchUp, 0, at);
    }
    Queue(down ? Kind::MouseDown : Kind::MouseUp, button, at);
}

void PointerTracker::Key(KeyCode key, bool down) {
    if (key != KeyCode::None)
        Queue(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vector2(0.0f), key);
}

void PointerTracker::CancelAll() {
    for (const auto& [finger, id] : fingers_) Queue(InputEvent::Kind::TouchCancel, id, Vector2(0.0f));
    // Cleared after queuing, so a late FingerUp finds nothing and is ignored.
    fingers_.clear();
    if (mouseTouching_) {
        mouseTouching_ = false;
        Queue(InputEvent::Kind::TouchCancel, 0, Vector2(0.0f));
    }
}

void PointerTracker::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    // Clearing keeps an event from being delivered twice.
    pending_.clear();
}

}  // namespace crusher
