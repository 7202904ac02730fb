#pragma once
// The input of the current frame: touches with their phases, the mouse, the keys. Fed by a back end
// (the window's devices, or ScriptedInput in tests); without one nothing is ever pressed.
//
// The state advances once per frame of the current scene, at the first query in that frame (the UI event
// system queries at frame start), so every reader in a frame sees the same transitions. Without a scene,
// Update() advances it by hand. Frames in which nothing reads the input do not consume the back end's
// events: they reach the next reader, so a press is never lost. A touch that begins and ends within one poll
// is reported as began in that frame and ended in the next, so no tap is lost. The first touch also moves the
// mouse and presses its left button, as phone players expect from code written for the mouse.

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/MathTypes.h"
#include "input/InputBackend.h"
#include "input/KeyCode.h"
#include "input/Touch.h"

namespace crusher {

class Input {
  public:
    static int touchCount();
    // Throws std::out_of_range for an index outside [0, touchCount).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Off: only the first finger is reported.
    static bool multiTouchEnabled();
    static void multiTouchEnabled(bool value);
    static bool simulateMouseWithTouches();
    static void simulateMouseWithTouches(bool value);

    // Screen pixels from the lower-left corner; z is 0.
    static Vector3 mousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle): held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();

    // Replaces the back end and forgets everything held; nullptr for none.
    static void SetBackend(std::shared_ptr<InputBackend> backend);
    static InputBackend* backend();
    static std::shared_ptr<InputBackend> sharedBackend();
    // Advances to a new frame now, whatever the scene's frame.
    static void Update();
};

}  // namespace crusher
