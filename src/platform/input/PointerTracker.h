#pragma once
// What every pointer back end keeps the same way, whatever its device calls things: fingers take the
// lowest free id (so a phone's first finger is 0), the left mouse button is touch 0 while no finger holds
// it, a release or move of a finger that went down unseen is dropped, and letting go of everything cancels
// what is held. Back ends turn their device's events into these calls, positions already in drawing
// pixels from the lower-left corner; the events wait here for Input's next poll.

#include <cstdint>
#include <map>
#include <vector>

#include "input/InputBackend.h"

namespace crusher {

class PointerTracker {
  public:
    // `finger` is the device's own name for the finger.
    void FingerDown(std::int64_t finger, Vector2 at);
    void FingerMove(std::int64_t finger, Vector2 at);
    void FingerUp(std::int64_t finger, Vector2 at, bool cancelled = false);
    void MouseMove(Vector2 at);
    // The game's buttons: 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down, Vector2 at);
    void Key(KeyCode key, bool down);
    // Whatever is held now would never see its release (focus lost, page hidden): let it go.
    void CancelAll();
    void Poll(std::vector<InputEvent>& events);

  private:
    int IdFor(std::int64_t finger);
    bool FingerHolds(int id) const;
    void Queue(InputEvent::Kind kind, int id, Vector2 position, KeyCode key = KeyCode::None);

    std::vector<InputEvent> pending_;
    std::map<std::int64_t, int> fingers_;  // the device's finger → finger id
    bool mouseTouching_ = false;
};

}  // namespace crusher
