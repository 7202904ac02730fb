/*
 * Turns a back end's event stream into per-frame input state and answers queries from it. Each
 * query for touches, mouse or keys goes through Current, which calls Advance when the scene or its
 * frame number has changed; Advance clears last frame's transitions, finishes delayed touch
 * endings, polls, and feeds the events to Apply in order. All of it works on one static
 * InputState, while settings and back end accessors use that state without advancing it. Touch
 * readers get the reported list, a copy of the tracked touches made at the end of Advance.
 */
#include "input/Input.h"

#include <algorithm>
#include <bitset>
#include <string>

#include "core/Scene.h"

namespace crusher {

namespace {
constexpr int kMouseButtons = 3;

struct InputState {
    std::shared_ptr<InputBackend> backend;
    std::vector<InputEvent> events;  // reused between polls
    std::vector<Touch> touches;
    std::vector<Touch> reported;  // what readers see (one touch when multi-touch is off)
    // Finger ids whose end waits for the next Advance: the id itself when ended, -1 - id when
    // cancelled. Id 3 is stored as 3 or -4, and id 0 as 0 or -1, so ids must not be negative.
    std::vector<int> endNextFrame;
    std::bitset<kKeyCodeLimit> held, down, up;
    bool mouseHeld[kMouseButtons] = {}, mouseDown[kMouseButtons] = {}, mouseUp[kMouseButtons] = {};
    Vector2 mouse{0.0f};
    bool multiTouch = true;
    bool simulateMouse = true;
    // The frame the state belongs to: the scene and its frame number.
    const Scene* frameScene = nullptr;
    // Differs from the 0 used without a scene, so the first query advances even then.
    std::int64_t frame = -1;
};

InputState& State() {
    static InputState state;
    return state;
}

Touch* FindTouch(InputState& state, int fingerId) {
    for (Touch& touch : state.touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

// Ignores a button already held, so a press that arrives both as a touch and as a mouse event
// counts once.
void PressMouse(InputState& state, int button) {
    if (button < 0 || button >= kMouseButtons || state.mouseHeld[button]) return;
    state.mouseHeld[button] = true;
    state.mouseDown[button] = true;
}

void ReleaseMouse(InputState& state, int button) {
    if (button < 0 || button >= kMouseButtons || !state.mouseHeld[button]) return;
    state.mouseHeld[button] = false;
    state.mouseUp[button] = true;
}

// Only the front touch drives the mouse, so lifting a second finger leaves the button held. The
// test is by address: touch must be an element of state.touches, not a copy.
void EndTouch(InputState& state, Touch& touch, TouchPhase phase) {
    touch.phase = phase;
    if (state.simulateMouse && !state.touches.empty() && &touch == &state.touches.front())
        ReleaseMouse(state, 0);
}

void Apply(InputState& state, const InputEvent& event) {
    // A negative value would wrap to a huge number here and fail the limit check below.
    const auto key = static_cast<std::size_t>(event.key);
    switch (event.kind) {
        case InputEvent::Kind::TouchDown: {
            if (Touch* held = FindTouch(state, event.id)) {
                held->deltaPosition += event.position - held->position;
                held->position = event.position;
                break;
            }
            state.touches.push_back({event.id, event.position, Vector2(0.0f), TouchPhase::Began, 1});
            if (state.simulateMouse && state.touches.size() == 1) {
                state.mouse = event.position;
                PressMouse(state, 0);
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            Touch* touch = FindTouch(state, event.id);
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) break;
            // Adds up over one poll: moves from 10 to 14 and then 20 leave a delta of 10.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // Began has to survive a move in the same poll, or readers would miss the start.
            if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
            if (state.simulateMouse && touch == &state.touches.front()) state.mouse = event.position;
            break;
        }
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel: {
            Touch* touch = FindTouch(state, event.id);
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) break;
            const TouchPhase end =
                event.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (touch->phase == TouchPhase::Began) {
                // Began this frame: readers see it begin now and end in the next frame.
                state.endNextFrame.push_back(end == TouchPhase::Ended ? event.id : -1 - event.id);
                break;
            }
            EndTouch(state, *touch, end);
            break;
        }
        case InputEvent::Kind::MouseMove:
            state.mouse = event.position;
            break;
        case InputEvent::Kind::MouseDown:
            PressMouse(state, event.id);
            break;
        case InputEvent::Kind::MouseUp:
            ReleaseMouse(state, event.id);
            break;
        case InputEvent::Kind::KeyDown:
            if (key < kKeyCodeLimit && !state.held[key]) {
                state.held[key] = true;
                state.down[key] = true;
            }
            break;
        case InputEvent::Kind::KeyUp:
            if (key < kKeyCodeLimit && state.held[key]) {
                state.held[key] = false;
                state.up[key] = true;
            }
            break;
    }
}

void Advance(InputState& state) {
    state.down.reset();
    state.up.reset();
    std::fill(std::begin(state.mouseDown), std::end(state.mouseDown), false);
    std::fill(std::begin(state.mouseUp), std::end(state.mouseUp), false);

    // Endings stay visible until this point; their removal can make the next touch the front one.
    std::erase_if(state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0.0f);
    }
    std::vector<int> ending;
    // Emptied before polling, because Apply adds new entries for the following Advance.
    ending.swap(state.endNextFrame);
    for (int code : ending) {
        const bool canceled = code < 0;
        if (Touch* touch = FindTouch(state, canceled ? -1 - code : code)) {
            EndTouch(state, *touch, canceled ? TouchPhase::Canceled : TouchPhase::Ended);
        }
    }

    state.events.clear();
    if (state.backend) state.backend->Poll(state.events);
    for (const InputEvent& event : state.events) Apply(state, event);

    // Fingers beyond the first stay tracked even when hidden, and a change of the multi-touch
    // setting shows at the next Advance.
    state.reported = state.touches;
    if (!state.multiTouch && state.reported.size() > 1) state.reported.resize(1);
}

// The scene is compared as well as the number, since a new scene can be at the same count. The
// marks are stored before Advance, so a query made from inside Poll does not advance again.
InputState& Current() {
    InputState& state = State();
    const Scene* scene = Scene::CurrentOrNull();
    const std::int64_t frame = scene ? scene->clock().frameCount : 0;
    if (scene != state.frameScene || frame != state.frame) {
        state.frameScene = scene;
        state.frame = frame;
        Advance(state);
    }
    return state;
}

// Checked before Current in the getters, so a bad button answers false and does not advance the
// frame.
bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}
bool ValidKey(KeyCode key) {
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCodeLimit;
}
}  // namespace

int Input::touchCount() {
    return static_cast<int>(Current().reported.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Current().reported;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(static_cast<int>(touches.size()) - 1));
    }
    return touches[static_cast<std::size_t>(index)];
}

// A view of shared state that the next Advance rewrites; copy it to keep it longer.
const std::vector<Touch>& Input::touches() {
    return Current().reported;
}

bool Input::multiTouchEnabled() {
    return State().multiTouch;
}
void Input::multiTouchEnabled(bool value) {
    State().multiTouch = value;
}
bool Input::simulateMouseWithTouches() {
    return State().simulateMouse;
}
void Input::simulateMouseWithTouches(bool value) {
    State().simulateMouse = value;
}

Vector3 Input::mousePosition() {
    return Vector3(Current().mouse, 0.0f);
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Current().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().mouseUp[button];
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && Current().held[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && Current().down[static_cast<std::size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && Current().up[static_cast<std::size_t>(key)];
}

// With mouse simulation on, the first finger down counts too, through button 0.
bool Input::anyKey() {
    const InputState& state = Current();
    return state.held.any() ||
           std::any_of(std::begin(state.mouseHeld), std::end(state.mouseHeld), [](bool b) { return b; });
}

bool Input::anyKeyDown() {
    const InputState& state = Current();
    return state.down.any() ||
           std::any_of(std::begin(state.mouseDown), std::end(state.mouseDown), [](bool b) { return b; });
}

// Starts from an empty state but keeps the two settings. Stamping the present frame stops a query
// in it from polling the new back end.
void Input::SetBackend(std::shared_ptr<InputBackend> backend) {
    InputState& state = State();
    const bool multiTouch = state.multiTouch, simulateMouse = state.simulateMouse;
    state = InputState{};
    state.multiTouch = multiTouch;
    state.simulateMouse = simulateMouse;
    state.backend = std::move(backend);
    // The frame in progress keeps a clean state; the next one polls the new back end.
    const Scene* scene = Scene::CurrentOrNull();
    state.frameScene = scene;
    state.frame = scene ? scene->clock().frameCount : 0;
}

InputBackend* Input::backend() {
    return State().backend.get();
}

std::shared_ptr<InputBackend> Input::sharedBackend() {
    return State().backend;
}

void Input::Update() {
    InputState& state = State();
    Advance(state);
    // Without this stamp the next query could advance again and drop the transitions just made.
    state.frameScene = Scene::CurrentOrNull();
    state.frame = state.frameScene ? state.frameScene->clock().frameCount : 0;
}

}  // namespace crusher
