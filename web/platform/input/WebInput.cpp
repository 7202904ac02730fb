#include "input/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <utility>

namespace crusher {

namespace {

WebInput& Self(void* user) {
    return *static_cast<WebInput*>(user);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* user) {
    using Phase = WebInput::TouchPhase;
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                        : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Up
                                                             : Phase::Cancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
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
    return kind != Kind::MouseMove;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* event, void* user) {
    const KeyCode key = WebInput::KeyOf(event->code);
    Self(user).OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->repeat != 0);
    // The page's own keys (reload, zoom, developer tools) keep working; the game's keys stop there.
    return key != KeyCode::None;
}

}  // namespace

void WebInput::Listen(std::string canvas) {
    canvas_ = std::move(canvas);
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouseEvent);
    // Moves and releases are followed over the whole page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
}

WebInput::~WebInput() {
    if (canvas_.empty()) return;
    const char* target = canvas_.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

KeyCode WebInput::KeyOf(std::string_view code) {
    auto starts = [&](std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; };
    if (starts("Key") && code.size() == 4 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    if (starts("Digit") && code.size() == 6 && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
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
    cssWidth_ = std::max(cssWidth, 1.0);
    cssHeight_ = std::max(cssHeight, 1.0);
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 WebInput::FromCss(double x, double y) const {
    // The page counts CSS pixels from the canvas's top-left; the drawing buffer may be denser.
    const double sx = width_ / cssWidth_;
    const double sy = height_ / cssHeight_;
    return {static_cast<float>(x * sx), static_cast<float>(height_ - y * sy)};
}

int WebInput::FingerFor(long identifier) {
    if (auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    int id = 0;
    auto taken = [&](int candidate) {
        if (candidate == 0 && mouseTouching_) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_.emplace(identifier, id);
    return id;
}

void WebInput::Queue(InputEvent::Kind kind, int id, Vector2 position, KeyCode key) {
    pending_.push_back({kind, id, position, key});
}

void WebInput::OnTouch(TouchPhase phase, long identifier, double cssX, double cssY) {
    using Kind = InputEvent::Kind;
    const Vector2 at = FromCss(cssX, cssY);
    if (phase == TouchPhase::Down) {
        Queue(Kind::TouchDown, FingerFor(identifier), at);
        return;
    }
    auto it = fingers_.find(identifier);
    if (it == fingers_.end()) return;  // went down before the game listened
    const Kind kind = phase == TouchPhase::Move ? Kind::TouchMove
                      : phase == TouchPhase::Up ? Kind::TouchUp
                                                : Kind::TouchCancel;
    Queue(kind, it->second, at);
    if (phase != TouchPhase::Move) fingers_.erase(it);
}

void WebInput::OnMouse(InputEvent::Kind kind, int domButton, double cssX, double cssY) {
    using Kind = InputEvent::Kind;
    const Vector2 at = FromCss(cssX, cssY);
    if (kind == Kind::MouseMove) {
        Queue(Kind::MouseMove, 0, at);
        if (mouseTouching_) Queue(Kind::TouchMove, 0, at);
        return;
    }
    // The page numbers buttons left 0, middle 1, right 2; the game left 0, right 1, middle 2.
    constexpr std::array<int, 3> kButtons{0, 2, 1};
    if (domButton < 0 || domButton > 2) return;
    const int button = kButtons[static_cast<std::size_t>(domButton)];
    const bool down = kind == Kind::MouseDown;
    Queue(Kind::MouseMove, 0, at);
    if (button == 0 && down != mouseTouching_) {
        // A finger already holding id 0 keeps it; the mouse then only acts as a mouse.
        const bool fingerHoldsZero =
            std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second == 0; });
        if (!down || !fingerHoldsZero) {
            mouseTouching_ = down;
            Queue(down ? Kind::TouchDown : Kind::TouchUp, 0, at);
        }
    }
    Queue(kind, button, at);
}

void WebInput::OnKey(bool down, std::string_view code, bool repeat) {
    const KeyCode key = KeyOf(code);
    if (repeat || key == KeyCode::None) return;
    Queue(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, Vector2(0.0f), key);
}

void WebInput::CancelAll() {
    for (const auto& [identifier, id] : fingers_) Queue(InputEvent::Kind::TouchCancel, id, Vector2(0.0f));
    fingers_.clear();
    if (mouseTouching_) {
        mouseTouching_ = false;
        Queue(InputEvent::Kind::TouchCancel, 0, Vector2(0.0f));
    }
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace crusher
