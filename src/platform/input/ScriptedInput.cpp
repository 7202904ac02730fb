/*
 * Scripted calls become input events in two queues, one for the coming poll and one for the poll
 * after it. The single-step calls fill the first, while Tap, Click and PressKey put their release
 * in the second. Poll hands out the first queue and moves the second into its place, so a script
 * has to poll twice to see a whole tap.
 */
#include "input/ScriptedInput.h"

#include "input/Input.h"

namespace crusher {

using Kind = InputEvent::Kind;

std::shared_ptr<ScriptedInput> ScriptedInput::Install() {
    auto input = std::make_shared<ScriptedInput>();
    Input::SetBackend(input);
    return input;
}

void ScriptedInput::Queue(InputEvent event, bool later) {
    (later ? later_ : next_).push_back(event);
}

void ScriptedInput::Press(const Vector2& position, int finger) {
    fingers_[finger] = position;
    Queue({Kind::TouchDown, finger, position});
}

void ScriptedInput::Move(const Vector2& position, int finger) {
    fingers_[finger] = position;
    Queue({Kind::TouchMove, finger, position});
}

void ScriptedInput::Release(int finger) {
    // A finger that was not pressed or moved before gets a default entry here through operator[].
    Queue({Kind::TouchUp, finger, fingers_[finger]});
}

void ScriptedInput::Cancel(int finger) {
    Queue({Kind::TouchCancel, finger, fingers_[finger]});
}

void ScriptedInput::Tap(const Vector2& position, int finger) {
    Press(position, finger);
    Queue({Kind::TouchUp, finger, position}, true);
}

void ScriptedInput::MouseMove(const Vector2& position) {
    Queue({Kind::MouseMove, 0, position});
}
void ScriptedInput::MouseDown(int button) {
    Queue({Kind::MouseDown, button});
}
void ScriptedInput::MouseUp(int button) {
    Queue({Kind::MouseUp, button});
}

void ScriptedInput::Click(const Vector2& position, int button) {
    MouseMove(position);
    MouseDown(button);
    Queue({Kind::MouseUp, button}, true);
}

void ScriptedInput::KeyDown(KeyCode key) {
    Queue({Kind::KeyDown, 0, Vector2(0.0f), key});
}
void ScriptedInput::KeyUp(KeyCode key) {
    Queue({Kind::KeyUp, 0, Vector2(0.0f), key});
}

void ScriptedInput::PressKey(KeyCode key) {
    KeyDown(key);
    Queue({Kind::KeyUp, 0, Vector2(0.0f), key}, true);
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), next_.begin(), next_.end());
    // After the swap later_ holds the events just delivered; without the clear they would come
    // round again.
    next_.swap(later_);
    later_.clear();
}

}  // namespace crusher
