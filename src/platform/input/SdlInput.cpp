/*
 * Translates SDL's mouse, finger, key and window events into calls on the pointer tracker, which
 * holds the results until Poll collects them. Handle picks the call by event type, converting
 * positions to drawable pixels and key codes to the game's keys. Both position conversions depend
 * on the sizes last given to SetWindowSize, so it has to be called before the first event and
 * after each resize.
 */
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
        // Mapped by distance from F1, so KeyCode must keep F1 to F12 consecutive: SDLK_F3 lies two
        // past SDLK_F1 and gives KeyCode::F1 + 2.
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
    // Sizes below 1 are raised to 1, so that FromWindow never divides by zero.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

Vector2 SdlInput::FromWindow(float x, float y) const {
    // SDL counts from the top-left in window units; a point names the centre of its pixel.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    // With a 400x300 window drawing into 800x600 both scales are 2: the top-left point (0, 0)
    // becomes (1, 599), and y = 299 in the bottom row becomes 1.
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

Vector2 SdlInput::FromNormalised(float x, float y) const {
    // SDL gives finger positions as fractions of the window from the top-left, so only y is
    // flipped and no half pixel is added: (0.25, 0.25) in 800x600 becomes (200, 450).
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// The result tells whether the event was of an input kind, not whether it queued anything: ignored
// buttons, key repeats and made-up events return true as well.
bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Mouse events that SDL made up from a finger would count that finger twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            pointers_.MouseMove(
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // SDL counts left, middle, right from 1 while the game has right before middle, so
            // each button is matched by name. Others, such as side buttons, stay at -1 and are
            // dropped.
            int button = -1;
            if (event.button.button == SDL_BUTTON_LEFT) button = 0;
            if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            pointers_.MouseButton(
                button, event.type == SDL_MOUSEBUTTONDOWN,
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers that SDL made up from the mouse are already the mouse's touch.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const Vector2 at = FromNormalised(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) pointers_.FingerDown(event.tfinger.fingerId, at);
            if (event.type == SDL_FINGERMOTION) pointers_.FingerMove(event.tfinger.fingerId, at);
            if (event.type == SDL_FINGERUP) pointers_.FingerUp(event.tfinger.fingerId, at);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send further key-downs with a non-zero repeat; only the first
            // may count as a press.
            if (event.key.repeat == 0) pointers_.Key(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_WINDOWEVENT:
            // Still returns false afterwards, so the caller can handle the window event itself.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointers_.CancelAll();
            return false;
        default:
            return false;
    }
}

void SdlInput::Poll(std::vector<InputEvent>& events) {
    pointers_.Poll(events);
}

}  // namespace crusher
