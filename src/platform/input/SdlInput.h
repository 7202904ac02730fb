#pragma once
// The window's devices as an input back end. The window player hands every SDL event to Handle(); the
// input events it makes wait there for Input's next poll. On a desktop the left mouse button is finger 0,
// so code written for phones plays with the mouse; real fingers take the lowest free finger ids, so
// on a phone the first finger is 0 as well. Positions are drawable pixels from the lower-left corner.

#include <cstdint>
#include <vector>

#include "input/InputBackend.h"
#include "input/PointerTracker.h"

union SDL_Event;

namespace crusher {

class SdlInput : public InputBackend {
  public:
    // The window in SDL's units and what it draws into, in pixels (they differ on high-density screens).
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Turns one SDL event into input events; false when it is not an input event.
    bool Handle(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& events) override;

    // The key of an SDL key code; KeyCode::None for keys the game has no name for.
    static KeyCode KeyOf(std::int32_t sdlKey);

  private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;

    PointerTracker pointers_;
    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
};

}  // namespace crusher
