#pragma once
// An input back end driven by code: tests (and the headless runner) press, move and release fingers,
// click the mouse and press keys; each call takes effect at the next frame's poll. Tap, Click and
// PressKey span two frames (down in the next frame, up in the one after), as a real tap does.

#include <map>
#include <memory>
#include <vector>

#include "input/InputBackend.h"

namespace crusher {

class ScriptedInput : public InputBackend {
  public:
    // A fresh scripted back end, made Input's back end.
    static std::shared_ptr<ScriptedInput> Install();

    void Press(const Vector2& position, int finger = 0);
    void Move(const Vector2& position, int finger = 0);
    // Where the finger last was.
    void Release(int finger = 0);
    void Cancel(int finger = 0);
    void Tap(const Vector2& position, int finger = 0);

    void MouseMove(const Vector2& position);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);
    void Click(const Vector2& position, int button = 0);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void PressKey(KeyCode key);

    void Poll(std::vector<InputEvent>& events) override;

  private:
    void Queue(InputEvent event, bool later = false);

    std::vector<InputEvent> next_;   // delivered at the next poll
    std::vector<InputEvent> later_;  // delivered at the poll after it
    std::map<int, Vector2> fingers_;
};

}  // namespace crusher
