#include "input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace crusher {

KeyCode SdlInput::KeyOf(std::int32_t sdlKey) {
    // Letters, digits and the control characters share their codes with SDL's.
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) {
        return static_cast<KeyCode>(sdlKey);
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            return KeyCode::None;
    }
}

void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

Vector2 SdlInput::FromWindow(float x, float y) const {
    // SDL counts from the top-left in window units; a point names the centre of its pixel.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

Vector2 SdlInput::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

int SdlInput::FingerFor(std::int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    int id = 0;
    auto taken = [&](int candidate) {
        if (candidate == 0 && mouseTouching_) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_.emplace(sdlFinger, id);
    return id;
}

void SdlInput::Queue(InputEvent::Kind kind, int id, Vector2 position, KeyCode key) {
    pending_.push_back({kind, id, position, key});
}

bool SdlInput::Handle(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL made up from a finger would count that finger twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vector2 at =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            Queue(Kind::MouseMove, 0, at);
            if (mouseTouching_) Queue(Kind::TouchMove, 0, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) button = 0;
            if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            Queue(Kind::MouseMove, 0, at);
            if (button == 0 && down != mouseTouching_) {
                // A finger already holding id 0 keeps it; the mouse then only acts as a mouse.
                const bool fingerHoldsZero = std::any_of(fingers_.begin(), fingers_.end(),
                                                         [](const auto& f) { return f.second == 0; });
                if (!down || !fingerHoldsZero) {
                    mouseTouching_ = down;
                    Queue(down ? Kind::TouchDown : Kind::TouchUp, 0, at);
                }
            }
            Queue(down ? Kind::MouseDown : Kind::MouseUp, button, at);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers that SDL made up from the mouse are already the mouse's touch.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const Vector2 at = FromNormalised(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) {
                Queue(Kind::TouchDown, FingerFor(event.tfinger.fingerId), at);
                return true;
            }
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) return true;  // went down before the window saw it
            Queue(event.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove, it->second, at);
            if (event.type == SDL_FINGERUP) fingers_.erase(it);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return true;
            const KeyCode key = KeyOf(event.key.keysym.sym);
            if (key != KeyCode::None) {
                Queue(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, Vector2(0.0f), key);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Whatever is held now would never see its release: let it go.
                for (const auto& [sdl, id] : fingers_) Queue(Kind::TouchCancel, id, Vector2(0.0f));
                fingers_.clear();
                if (mouseTouching_) {
                    mouseTouching_ = false;
                    Queue(Kind::TouchCancel, 0, Vector2(0.0f));
                }
            }
            return false;
        default:
            return false;
    }
}

void SdlInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace crusher
