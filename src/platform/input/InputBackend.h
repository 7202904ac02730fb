#pragma once
// Where input comes from: the window's devices, or a script. Once a frame the Input facade polls its
// back end for what happened since the last poll, in order, and derives the frame's state from it.

#include <vector>

#include "core/MathTypes.h"
#include "input/KeyCode.h"

namespace crusher {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp
    };
    Kind kind = Kind::MouseMove;
    // Finger id of touch events; mouse button of button events.
    int id = 0;
    // Screen pixels from the lower-left corner (touch and mouse-move events).
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
};

class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Appends what happened since the last poll.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace crusher
