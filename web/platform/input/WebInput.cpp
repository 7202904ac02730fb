/*
 * Turns the browser's touch, mouse and key events into the game's input. Listen registers the
 * callbacks with this object as their user pointer; they hand each event to OnTouch, OnMouse or
 * OnKey, which convert positions and key names and pass them to the shared pointer tracker, and
 * Poll takes the game's events from there. Positions are scaled by the sizes last given to
 * SetCanvasSize, which start at 1 by 1, so the sizes have to be set before positions mean
 * anything.
 */
#include "input/WebInput.h"

#include <emscripten/html5.h>

#include <array>
#include <utility>

namespace crusher {

namespace {

// The user pointer is the WebInput that SetListeners registered, so the object must stay at its
// address for as long as the listeners are set.
WebInput& Self(void* user) {
    return *static_cast<WebInput*>(user);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* user) {
    using Phase = WebInput::TouchPhase;
    // Listeners are set for four touch events, so what is not a start, a move or an end is a
    // cancel.
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                        : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Up
                                                             : Phase::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that are merely resting. Without this check, a second
        // finger landing would press the first one again.
        if (touch.isChanged)
            Self(user).OnTouch(phase, touch.identifier, static_cast<double>(touch.targetX),
                               static_cast<double>(touch.targetY));
    }
    // Handled: the browser neither scrolls nor makes mouse events up from the fingers.
    return EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* user) {
    using Kind = InputEvent::Kind;
    const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::MouseUp
                                                         : Kind::MouseMove;
    Self(user).OnMouse(kind, event->button, static_cast<double>(event->targetX),
                       static_cast<double>(event->targetY));
    // Presses and releases are consumed; moves, heard over the whole document, are left to the
    // page as well.
    return kind != Kind::MouseMove;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* event, void* user) {
    // Looked up here for the return value alone; OnKey gets the raw code and maps it itself.
    const KeyCode key = WebInput::KeyOf(event->code);
    Self(user).OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->repeat != 0);
    // The page's own keys (reload, zoom, developer tools) keep working; the game's keys stop there.
    return key != KeyCode::None;
}

// Sets every listener to `input`, or takes them all away when it is null.
void SetListeners(const char* canvas, WebInput* input) {
    const auto touch = input ? OnTouchEvent : nullptr;
    const auto mouse = input ? OnMouseEvent : nullptr;
    const auto key = input ? OnKeyEvent : nullptr;
    emscripten_set_touchstart_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, input, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas, input, EM_TRUE, mouse);
    // Moves and releases are followed over the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, input, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, input, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, key);
}

}  // namespace

void WebInput::Listen(std::string canvas) {
    // Kept so that the destructor can take the listeners off the same canvas. They hold a pointer
    // to this object, and an event arriving after its end would reach freed memory.
    canvas_ = std::move(canvas);
    SetListeners(canvas_.c_str(), this);
}

WebInput::~WebInput() {
    if (!canvas_.empty()) SetListeners(canvas_.c_str(), nullptr);
}

// Tries letters, digits and function keys by arithmetic, then the table of names. The arithmetic
// needs KeyCode to number A to Z, Alpha0 to Alpha9 and F1 to F12 without gaps: "KeyC" is A + 2.
KeyCode WebInput::KeyOf(std::string_view code) {
    // substr shortens itself to what is there, so a code shorter than the prefix simply compares
    // unequal.
    auto starts = [&](std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; };
    if (starts("Key") && code.size() == 4 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    if (starts("Digit") && code.size() == 6 && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
    // "F11" gives 11 and so F1 + 10; "F0" and "F13" give None. Returning early skips the table,
    // which has no name starting with F.
    if (starts("F") && code.size() >= 2 && code.size() <= 3) {
        int number = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
        return KeyCode::None;
    }
    // The size must match the rows: too many do not compile, and too few would leave a blank entry
    // that an empty code matches.
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 17> kNamed{{
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Delete", KeyCode::Delete},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ShiftRight", KeyCode::RightShift},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ControlRight", KeyCode::RightControl},
        {"ControlLeft", KeyCode::LeftControl},
        {"AltRight", KeyCode::RightAlt},
        {"AltLeft", KeyCode::LeftAlt},
    }};
    for (const auto& [name, key] : kNamed) {
        if (name == code) return key;
    }
    return KeyCode::None;
}

void WebInput::SetCanvasSize(double cssWidth, double cssHeight, int width, int height) {
    // Sizes of at least 1 keep FromCss from dividing by zero when the canvas has no area.
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 WebInput::FromCss(double x, double y) const {
    // The page counts CSS pixels from the canvas's top-left; the drawing buffer may be denser.
    const double sx = width_ / cssWidth_;
    const double sy = height_ / cssHeight_;
    // The page's y grows downwards and the game's upwards, hence the subtraction. With a 400 by
    // 800 canvas and an 800 by 1600 buffer, (100, 200) becomes (200, 1200).
    return {static_cast<float>(x * sx), static_cast<float>(height_ - y * sy)};
}

void WebInput::OnTouch(TouchPhase phase, long identifier, double cssX, double cssY) {
    const Vector2 at = FromCss(cssX, cssY);
    switch (phase) {
        case TouchPhase::Down:
            pointers_.FingerDown(identifier, at);
            break;
        case TouchPhase::Move:
            pointers_.FingerMove(identifier, at);
            break;
        case TouchPhase::Up:
        case TouchPhase::Cancel:
            // Both ends lift the finger; the last argument tells the tracker whether the touch was
            // cancelled.
            pointers_.FingerUp(identifier, at, phase == TouchPhase::Cancel);
            break;
    }
}

void WebInput::OnMouse(InputEvent::Kind kind, int domButton, double cssX, double cssY) {
    const Vector2 at = FromCss(cssX, cssY);
    // Moves leave before the button check, since no button belongs to them.
    if (kind == InputEvent::Kind::MouseMove) {
        pointers_.MouseMove(at);
        return;
    }
    // The page numbers buttons left 0, middle 1, right 2; the game left 0, right 1, middle 2.
    constexpr std::array<int, 3> kButtons{0, 2, 1};
    // Drops extra buttons, such as back and forward, and keeps the index inside kButtons.
    if (domButton < 0 || domButton > 2) return;
    pointers_.MouseButton(kButtons[static_cast<std::size_t>(domButton)], kind == InputEvent::Kind::MouseDown,
                          at);
}

void WebInput::OnKey(bool down, std::string_view code, bool repeat) {
    // A held key makes the browser send keydown over and over; just the first one reaches the
    // tracker.
    if (!repeat) pointers_.Key(KeyOf(code), down);
}

void WebInput::CancelAll() {
    pointers_.CancelAll();
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    pointers_.Poll(events);
}

}  // namespace crusher
